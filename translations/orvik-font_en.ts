<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt">
<context>
    <name>BlockCatalogue</name>
    <message>
        <source>基本拉丁文</source>
        <translation>Basic Latin</translation>
    </message>
    <message>
        <source>基本拉丁文补充</source>
        <translation>Latin-1 Supplement</translation>
    </message>
    <message>
        <source>拉丁文扩展-A</source>
        <translation>Latin Extended-A</translation>
    </message>
    <message>
        <source>拉丁文扩展-B</source>
        <translation>Latin Extended-B</translation>
    </message>
    <message>
        <source>国际音标扩展</source>
        <translation>IPA Extensions</translation>
    </message>
    <message>
        <source>空白修饰字母</source>
        <translation>Spacing Modifier Letters</translation>
    </message>
    <message>
        <source>结合用读音符号</source>
        <translation>Combining Diacritical Marks</translation>
    </message>
    <message>
        <source>希腊文及科普特文</source>
        <translation>Greek and Coptic</translation>
    </message>
    <message>
        <source>西里尔字母</source>
        <translation>Cyrillic</translation>
    </message>
    <message>
        <source>西里尔字母补充</source>
        <translation>Cyrillic Supplement</translation>
    </message>
    <message>
        <source>亚美尼亚语</source>
        <translation>Armenian</translation>
    </message>
    <message>
        <source>希伯来文</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <source>阿拉伯文</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>叙利亚文</source>
        <translation>Syriac</translation>
    </message>
    <message>
        <source>阿拉伯文补充</source>
        <translation>Arabic Supplement</translation>
    </message>
    <message>
        <source>马尔代夫语</source>
        <translation>Thaana</translation>
    </message>
    <message>
        <source>西非书面语言</source>
        <translation>NKo</translation>
    </message>
    <message>
        <source>阿维斯塔语及巴列维语</source>
        <translation>Avestan and Pahlavi</translation>
    </message>
    <message>
        <source>阿拉姆语</source>
        <translation>Aramaic</translation>
    </message>
    <message>
        <source>撒马利亚语</source>
        <translation>Samaritan</translation>
    </message>
    <message>
        <source>天城文书</source>
        <translation>Devanagari</translation>
    </message>
    <message>
        <source>孟加拉语</source>
        <translation>Bengali</translation>
    </message>
    <message>
        <source>锡克教文</source>
        <translation>Gurmukhi</translation>
    </message>
    <message>
        <source>古吉拉特文</source>
        <translation>Gujarati</translation>
    </message>
    <message>
        <source>奥里亚文</source>
        <translation>Oriya</translation>
    </message>
    <message>
        <source>泰米尔文</source>
        <translation>Tamil</translation>
    </message>
    <message>
        <source>泰卢固文</source>
        <translation>Telugu</translation>
    </message>
    <message>
        <source>卡纳达文</source>
        <translation>Kannada</translation>
    </message>
    <message>
        <source>德拉维族语</source>
        <translation>Malayalam</translation>
    </message>
    <message>
        <source>僧伽罗语</source>
        <translation>Sinhala</translation>
    </message>
    <message>
        <source>泰文</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>老挝文</source>
        <translation>Lao</translation>
    </message>
    <message>
        <source>藏文</source>
        <translation>Tibetan</translation>
    </message>
    <message>
        <source>缅甸语</source>
        <translation>Myanmar</translation>
    </message>
    <message>
        <source>格鲁吉亚语</source>
        <translation>Georgian</translation>
    </message>
    <message>
        <source>朝鲜文</source>
        <translation>Hangul Jamo</translation>
    </message>
    <message>
        <source>埃塞俄比亚语</source>
        <translation>Ethiopic</translation>
    </message>
    <message>
        <source>切罗基语</source>
        <translation>Cherokee</translation>
    </message>
    <message>
        <source>统一加拿大土著语音节</source>
        <translation>Unified Canadian Aboriginal Syllabics</translation>
    </message>
    <message>
        <source>欧甘字母</source>
        <translation>Ogham</translation>
    </message>
    <message>
        <source>如尼文</source>
        <translation>Runic</translation>
    </message>
    <message>
        <source>塔加拉语</source>
        <translation>Tagalog</translation>
    </message>
    <message>
        <source>塔格班瓦文</source>
        <translation>Tagbanwa</translation>
    </message>
    <message>
        <source>高棉语</source>
        <translation>Khmer</translation>
    </message>
    <message>
        <source>蒙古文</source>
        <translation>Mongolian</translation>
    </message>
    <message>
        <source>德宏泰语</source>
        <translation>Tai Le</translation>
    </message>
    <message>
        <source>高棉语记号</source>
        <translation>Khmer Symbols</translation>
    </message>
    <message>
        <source>巴厘语</source>
        <translation>Balinese</translation>
    </message>
    <message>
        <source>巽他语</source>
        <translation>Sundanese</translation>
    </message>
    <message>
        <source>雷布查语</source>
        <translation>Lepcha</translation>
    </message>
    <message>
        <source>桑塔利文</source>
        <translation>Ol Chiki</translation>
    </message>
    <message>
        <source>曼尼普尔语</source>
        <translation>Manipuri</translation>
    </message>
    <message>
        <source>语音学扩展</source>
        <translation>Phonetic Extensions</translation>
    </message>
    <message>
        <source>结合用读音符号补充</source>
        <translation>Combining Diacritical Marks Supplement</translation>
    </message>
    <message>
        <source>拉丁文扩充附加</source>
        <translation>Latin Extended Additional</translation>
    </message>
    <message>
        <source>希腊语扩充</source>
        <translation>Greek Extended</translation>
    </message>
    <message>
        <source>常用标点</source>
        <translation>General Punctuation</translation>
    </message>
    <message>
        <source>上标及下标</source>
        <translation>Superscripts and Subscripts</translation>
    </message>
    <message>
        <source>货币符号</source>
        <translation>Currency Symbols</translation>
    </message>
    <message>
        <source>字母式符号</source>
        <translation>Letterlike Symbols</translation>
    </message>
    <message>
        <source>数字形式</source>
        <translation>Number Forms</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>Arrows</translation>
    </message>
    <message>
        <source>数学运算符</source>
        <translation>Mathematical Operators</translation>
    </message>
    <message>
        <source>控制图片</source>
        <translation>Control Pictures</translation>
    </message>
    <message>
        <source>光学识别符</source>
        <translation>Optical Character Recognition</translation>
    </message>
    <message>
        <source>制表符</source>
        <translation>Box Drawing</translation>
    </message>
    <message>
        <source>方块元素</source>
        <translation>Block Elements</translation>
    </message>
    <message>
        <source>几何图形</source>
        <translation>Geometric Shapes</translation>
    </message>
    <message>
        <source>杂项符号</source>
        <translation>Miscellaneous Symbols</translation>
    </message>
    <message>
        <source>印刷符号</source>
        <translation>Dingbats</translation>
    </message>
    <message>
        <source>杂项数学符号-A</source>
        <translation>Miscellaneous Mathematical Symbols-A</translation>
    </message>
    <message>
        <source>追加箭头-A</source>
        <translation>Supplemental Arrows-A</translation>
    </message>
    <message>
        <source>盲文点字模型</source>
        <translation>Braille Patterns</translation>
    </message>
    <message>
        <source>追加箭头-B</source>
        <translation>Supplemental Arrows-B</translation>
    </message>
    <message>
        <source>杂项数学符号-B</source>
        <translation>Miscellaneous Mathematical Symbols-B</translation>
    </message>
    <message>
        <source>格拉哥里字母</source>
        <translation>Glagolitic</translation>
    </message>
    <message>
        <source>拉丁文扩展-C</source>
        <translation>Latin Extended-C</translation>
    </message>
    <message>
        <source>古埃及语</source>
        <translation>Coptic</translation>
    </message>
    <message>
        <source>追加标点</source>
        <translation>Supplemental Punctuation</translation>
    </message>
    <message>
        <source>CJK部首补充</source>
        <translation>CJK Radicals Supplement</translation>
    </message>
    <message>
        <source>日文平假名</source>
        <translation>Hiragana</translation>
    </message>
    <message>
        <source>象形字注释标志</source>
        <translation>Kanbun</translation>
    </message>
    <message>
        <source>易经六十四卦符号</source>
        <translation>Yijing Hexagram Symbols</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Gerando fonte</source>
        <translation>Generating font</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 de %2 glifos</source>
        <translation>%1 of %2 glyphs</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>%1 glifos</source>
        <translation>
            <numerusform>%1 glyph</numerusform>
            <numerusform>%1 glyphs</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Digite uma amostra ou uma linha no texto custom</source>
        <translation>Type a sample, or a line in the custom text</translation>
    </message>
    <message>
        <source>Sem glifo no arquivo: %1</source>
        <translation>No glyph in the file: %1</translation>
    </message>
    <message>
        <source>A fonte escolhida nao tem este caractere</source>
        <translation>The chosen font lacks this character</translation>
    </message>
    <message>
        <source>Cortado pela celula</source>
        <translation>Cut off by the cell</translation>
    </message>
    <message>
        <source>Desenhada com %1</source>
        <translation>Drawn with %1</translation>
    </message>
    <message>
        <source>Prop. do Texto</source>
        <translation>Text Properties</translation>
    </message>
    <message>
        <source>Orvik Font</source>
        <translation>Orvik Font</translation>
    </message>
    <message>
        <source>Esq.</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Dir.</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>1bit</source>
        <translation>1bit</translation>
    </message>
    <message>
        <source>2bit</source>
        <translation>2bit</translation>
    </message>
    <message>
        <source>4bit</source>
        <translation>4bit</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Celula</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Amostra (vazia: 1a linha do texto)</source>
        <translation>Sample (empty: the text&apos;s first line)</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>Cell size</translation>
    </message>
    <message>
        <source> x</source>
        <translation> x</translation>
    </message>
    <message>
        <source> y</source>
        <translation> y</translation>
    </message>
    <message>
        <source>Codificacao</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>Texto Custom</source>
        <translation>Custom text</translation>
    </message>
    <message>
        <source>Visualizar</source>
        <translation>Preview character</translation>
    </message>
    <message>
        <source>Config. Texto</source>
        <translation>Custom text</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Abrir Arq.</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Salvar Arquivo</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Def. Fonte</source>
        <translation>Choose Font</translation>
    </message>
    <message>
        <source>Tam. Fonte:</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>Gerar Fonte</source>
        <translation>Generate Font</translation>
    </message>
    <message>
        <source>GB2312 nivel 1, hanzi comuns</source>
        <translation>GB2312 level 1, common hanzi</translation>
    </message>
    <message>
        <source>GB2312 nivel 2</source>
        <translation>GB2312 level 2</translation>
    </message>
    <message>
        <source>Tabela geral de 2013, nivel 1, comuns</source>
        <translation>General table of 2013, level 1, common</translation>
    </message>
    <message>
        <source>Tabela geral de 2013, nivel 2</source>
        <translation>General table of 2013, level 2</translation>
    </message>
    <message>
        <source>Tabela geral de 2013, nivel 3</source>
        <translation>General table of 2013, level 3</translation>
    </message>
    <message>
        <source>JIS X 0208 nivel 1, kanji</source>
        <translation>JIS X 0208 level 1, kanji</translation>
    </message>
    <message>
        <source>JIS X 0208 nivel 2, kanji</source>
        <translation>JIS X 0208 level 2, kanji</translation>
    </message>
    <message>
        <source>ASCII imprimivel</source>
        <translation>Printable ASCII</translation>
    </message>
    <message>
        <source>Pontuacao CJK</source>
        <translation>CJK punctuation</translation>
    </message>
    <message>
        <source>ASCII de largura plena</source>
        <translation>Full-width ASCII</translation>
    </message>
    <message>
        <source>Hiragana e katakana</source>
        <translation>Hiragana and katakana</translation>
    </message>
    <message>
        <source>Conjunto</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Acrescenta ao texto custom os caracteres de um conjunto</source>
        <translation>Appends the characters of a set to the custom text</translation>
    </message>
    <message>
        <source>Sem linha de comando: o texto custom tem um caractere que ela nao leva (U+0000 ou metade de um par de surrogates).</source>
        <translation>No command line: the custom text has a character a command line cannot carry (U+0000 or half of a surrogate pair).</translation>
    </message>
    <message>
        <source>O texto custom vai em %1: &quot;Salvar texto e copiar&quot; o grava (UTF-8).</source>
        <translation>The custom text goes in %1: &quot;Save text and copy&quot; writes it (UTF-8).</translation>
    </message>
    <message>
        <source>Linha de comando que faz o mesmo arquivo, na pasta dele:</source>
        <translation>The command line that makes the same file, run in its folder:</translation>
    </message>
    <message>
        <source>Salvar texto e copiar</source>
        <translation>Save text and copy</translation>
    </message>
    <message>
        <source>Copiar comando</source>
        <translation>Copy command</translation>
    </message>
    <message>
        <source>Ajustando fonte</source>
        <translation>Fitting font</translation>
    </message>
    <message>
        <source>Subir:</source>
        <translation>Raise:</translation>
    </message>
    <message>
        <source>Pixels que o texto sobe na celula (negativo: desce)</source>
        <translation>Pixels the text is raised in the cell (negative: lowered)</translation>
    </message>
    <message>
        <source>Ajustar a celula</source>
        <translation>Fit to Cell</translation>
    </message>
    <message>
        <source>O maior tamanho e o deslocamento em que nenhum glifo e cortado</source>
        <translation>The largest size, and the shift, at which no glyph is cut off</translation>
    </message>
    <message>
        <source>O arquivo tem %1 caracteres; a caixa recebe so os %2 caracteres distintos, na ordem em que aparecem, que fazem o mesmo conjunto custom. &quot;Salvar Arquivo&quot; grava o texto da caixa.</source>
        <translation>The file has %1 characters; the box gets only its %2 distinct characters, in the order they first appear, which make the same custom set. &quot;Save File&quot; saves the text in the box.</translation>
    </message>
    <message>
        <source>Bits por pixel: 1bit e desenhado sem antialiasing, para telas monocromaticas</source>
        <translation>Bits per pixel: 1bit is drawn without antialiasing, for monochrome screens</translation>
    </message>
    <message>
        <source>Indice esparso</source>
        <translation>Sparse index</translation>
    </message>
    <message>
        <source>So as entradas dos caracteres do texto: um arquivo muito menor, que leitores sem indice esparso recusam</source>
        <translation>Only the entries of the text&apos;s characters: a much smaller file, which readers without sparse indexes refuse</translation>
    </message>
    <message>
        <source>Ajustado: %1 pt, subir %2</source>
        <translation>Fitted: %1 pt, raise %2</translation>
    </message>
    <message>
        <source>Sem glifo no arquivo</source>
        <translation>No glyph in the file</translation>
    </message>
    <message>
        <source>Linha de comando copiada</source>
        <translation>Command line copied</translation>
    </message>
    <message>
        <source>Receita</source>
        <translation>Recipe</translation>
    </message>
    <message>
        <source>Salvar receita…</source>
        <translation>Save recipe…</translation>
    </message>
    <message>
        <source>Receita nao salva</source>
        <translation>Recipe not saved</translation>
    </message>
    <message>
        <source>O texto custom tem um caractere que a linha de comando nao leva (U+0000 ou metade de um par de surrogates).</source>
        <translation>The custom text has a character the command line cannot carry (U+0000 or half of a surrogate pair).</translation>
    </message>
    <message>
        <source>Receita salva</source>
        <translation>Recipe saved</translation>
    </message>
    <message>
        <source>Receita nao aberta</source>
        <translation>Recipe not opened</translation>
    </message>
    <message>
        <source>Qual fonte da receita?</source>
        <translation>Which font of the recipe?</translation>
    </message>
    <message>
        <source>%1 tem %2 fontes; os controles mostram uma.</source>
        <translation>%1 holds %2 fonts; the controls show one.</translation>
    </message>
    <message>
        <source>Receita aberta em parte</source>
        <translation>Recipe opened in part</translation>
    </message>
    <message>
        <source>Nenhum controle da janela tem: %1.</source>
        <translation>No control of the window holds: %1.</translation>
    </message>
    <message>
        <source>Receita aberta: %1</source>
        <translation>Recipe opened: %1</translation>
    </message>
    <message>
        <source>Abrir receita…</source>
        <translation>Open recipe…</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Gerado!</source>
        <translation>Generated!</translation>
    </message>
    <message>
        <source>Salvo com suces</source>
        <translation>Saved successfully</translation>
    </message>
    <message>
        <source>Cod. ASCII invalida!</source>
        <translation>ASCII encoding is invalid here!</translation>
    </message>
    <message>
        <source>Tamanho maximo da celula: 255!</source>
        <translation>Largest cell size: 255!</translation>
    </message>
    <message>
        <source>Arquivo grande demais para o formato!</source>
        <translation>File too large for the format!</translation>
    </message>
    <message>
        <source>Geracao cancelada!</source>
        <translation>Generation cancelled!</translation>
    </message>
    <message>
        <source>Erro ao gravar o arquivo!</source>
        <translation>Error writing the file!</translation>
    </message>
    <message>
        <source>Erro ao ler o arquivo!</source>
        <translation>Error reading the file!</translation>
    </message>
    <message>
        <source>Memoria insuficiente!</source>
        <translation>Not enough memory!</translation>
    </message>
    <message>
        <source>Erro ao desenhar os glifos!</source>
        <translation>Error drawing the glyphs!</translation>
    </message>
    <message>
        <source>Um arquivo ASCII nao guarda um conjunto custom: escolha GB2312, GBK, SJIS ou UNICODE.</source>
        <translation>An ASCII file cannot hold a custom set: choose GB2312, GBK, SJIS or UNICODE.</translation>
    </message>
    <message>
        <source>O formato guarda celulas de ate %1 x %1 pixels.</source>
        <translation>The format holds cells of up to %1 x %1 pixels.</translation>
    </message>
    <message>
        <source>Os glifos passariam do limite de %1 MiB de enderecos do formato: use uma celula menor ou menos caracteres.</source>
        <translation>The glyphs would go past the %1 MiB the format can address: use a smaller cell or fewer characters.</translation>
    </message>
    <message>
        <source>O arquivo tem mais de %1 MiB: grande demais para um conjunto custom.</source>
        <translation>The file is larger than %1 MiB: too large for a custom set.</translation>
    </message>
    <message>
        <source>Nenhum caractere a ajustar!</source>
        <translation>No character to fit!</translation>
    </message>
    <message>
        <source>Nenhum tamanho cabe na celula!</source>
        <translation>No size fits the cell!</translation>
    </message>
    <message>
        <source>Ajuste cancelado!</source>
        <translation>Fitting cancelled!</translation>
    </message>
    <message>
        <source>Texto longo: so os caracteres distintos!</source>
        <translation>Long text: distinct characters only!</translation>
    </message>
    <message>
        <source>Arquivo com byte nulo!</source>
        <translation>File with a zero byte!</translation>
    </message>
    <message>
        <source>O arquivo tem um byte nulo na posicao %1 (contando do 0). Lido como UTF-8, o texto termina nele: o resto do arquivo fica de fora. Um arquivo de texto nao tem bytes nulos: confira se e o arquivo certo.</source>
        <translation>The file has a zero byte at offset %1 (counting from 0). Read as UTF-8, the text ends there: the rest of the file is left out. A text file has no zero bytes: check that this is the right file.</translation>
    </message>
    <message>
        <source>O arquivo tem um byte nulo na posicao %1 (contando do 0). Lido como GBK, cada byte nulo fica no texto como o caractere U+0000. Um arquivo de texto nao tem bytes nulos: confira se e o arquivo certo.</source>
        <translation>The file has a zero byte at offset %1 (counting from 0). Read as GBK, each zero byte stays in the text as the character U+0000. A text file has no zero bytes: check that this is the right file.</translation>
    </message>
</context>
<context>
    <name>SpecialChar</name>
    <message>
        <source>Prop. do Texto</source>
        <translation>Text Properties</translation>
    </message>
    <message>
        <source>SpecialChar</source>
        <translation>Special Characters</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Fonte de Exibicao</source>
        <translation>Display Font</translation>
    </message>
</context>
<context>
    <name>SummaryDetails</name>
    <message>
        <source> (ex.: %1)</source>
        <translation> (e.g. %1)</translation>
    </message>
    <message>
        <source>outras: %1</source>
        <translation>others: %1</translation>
    </message>
    <message>
        <source>Glifos gravados: %1</source>
        <translation>Glyphs written: %1</translation>
    </message>
    <message>
        <source>Da fonte escolhida (%1): %2</source>
        <translation>From the chosen font (%1): %2</translation>
    </message>
    <message>
        <source>De outras fontes: %1%2%3</source>
        <translation>From other fonts: %1%2%3</translation>
    </message>
    <message>
        <source>Ausentes de todas as fontes: %1%2</source>
        <translation>Missing from every font: %1%2</translation>
    </message>
    <message>
        <source>Em branco: %1%2</source>
        <translation>Blank: %1%2</translation>
    </message>
    <message>
        <source>Cortados pela celula: %1%2</source>
        <translation>Cut off by the cell: %1%2</translation>
    </message>
    <message>
        <source>Codigos sem caractere: %1</source>
        <translation>Codes without a character: %1</translation>
    </message>
    <message>
        <source> e mais %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>Deixados de fora (sem codigo nesta codificacao): %1</source>
        <translation>Left out (no code in this encoding): %1</translation>
    </message>
    <message>
        <source>Fora do GB2312, no codigo GBK (um leitor GB2312 estrito nao os alcanca): %1</source>
        <translation>Outside GB2312, at their GBK code (a strict GB2312 reader cannot reach them): %1</translation>
    </message>
    <message>
        <source>Fonte escolhida</source>
        <translation>Chosen font</translation>
    </message>
    <message>
        <source>Outra fonte</source>
        <translation>Other font</translation>
    </message>
    <message>
        <source>arquivo desconhecido</source>
        <translation>file unknown</translation>
    </message>
    <message>
        <source>%1: %2 %3, %4 glifos, %5</source>
        <translation>%1: %2 %3, %4 glyphs, %5</translation>
    </message>
    <message>
        <source> (%1 de outras fontes)</source>
        <translation> (%1 from other fonts)</translation>
    </message>
    <message>
        <source>Glifos: %1 · cortados: %2 · ausentes: %3</source>
        <translation>Glyphs: %1 · cut off: %2 · missing: %3</translation>
    </message>
    <message>
        <source> · deixados de fora: %1</source>
        <translation> · left out: %1</translation>
    </message>
</context>
</TS>
