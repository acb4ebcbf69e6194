<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="pt">
<context>
    <name>BlockCatalogue</name>
    <message>
        <source>基本拉丁文</source>
        <translation>基本拉丁文</translation>
    </message>
    <message>
        <source>基本拉丁文补充</source>
        <translation>基本拉丁文补充</translation>
    </message>
    <message>
        <source>拉丁文扩展-A</source>
        <translation>拉丁文扩展-A</translation>
    </message>
    <message>
        <source>拉丁文扩展-B</source>
        <translation>拉丁文扩展-B</translation>
    </message>
    <message>
        <source>国际音标扩展</source>
        <translation>国际音标扩展</translation>
    </message>
    <message>
        <source>空白修饰字母</source>
        <translation>空白修饰字母</translation>
    </message>
    <message>
        <source>结合用读音符号</source>
        <translation>结合用读音符号</translation>
    </message>
    <message>
        <source>希腊文及科普特文</source>
        <translation>希腊文及科普特文</translation>
    </message>
    <message>
        <source>西里尔字母</source>
        <translation>西里尔字母</translation>
    </message>
    <message>
        <source>西里尔字母补充</source>
        <translation>西里尔字母补充</translation>
    </message>
    <message>
        <source>亚美尼亚语</source>
        <translation>亚美尼亚语</translation>
    </message>
    <message>
        <source>希伯来文</source>
        <translation>希伯来文</translation>
    </message>
    <message>
        <source>阿拉伯文</source>
        <translation>阿拉伯文</translation>
    </message>
    <message>
        <source>叙利亚文</source>
        <translation>叙利亚文</translation>
    </message>
    <message>
        <source>阿拉伯文补充</source>
        <translation>阿拉伯文补充</translation>
    </message>
    <message>
        <source>马尔代夫语</source>
        <translation>马尔代夫语</translation>
    </message>
    <message>
        <source>西非书面语言</source>
        <translation>西非书面语言</translation>
    </message>
    <message>
        <source>阿维斯塔语及巴列维语</source>
        <translation>阿维斯塔语及巴列维语</translation>
    </message>
    <message>
        <source>阿拉姆语</source>
        <translation>阿拉姆语</translation>
    </message>
    <message>
        <source>撒马利亚语</source>
        <translation>撒马利亚语</translation>
    </message>
    <message>
        <source>天城文书</source>
        <translation>天城文书</translation>
    </message>
    <message>
        <source>孟加拉语</source>
        <translation>孟加拉语</translation>
    </message>
    <message>
        <source>锡克教文</source>
        <translation>锡克教文</translation>
    </message>
    <message>
        <source>古吉拉特文</source>
        <translation>古吉拉特文</translation>
    </message>
    <message>
        <source>奥里亚文</source>
        <translation>奥里亚文</translation>
    </message>
    <message>
        <source>泰米尔文</source>
        <translation>泰米尔文</translation>
    </message>
    <message>
        <source>泰卢固文</source>
        <translation>泰卢固文</translation>
    </message>
    <message>
        <source>卡纳达文</source>
        <translation>卡纳达文</translation>
    </message>
    <message>
        <source>德拉维族语</source>
        <translation>德拉维族语</translation>
    </message>
    <message>
        <source>僧伽罗语</source>
        <translation>僧伽罗语</translation>
    </message>
    <message>
        <source>泰文</source>
        <translation>泰文</translation>
    </message>
    <message>
        <source>老挝文</source>
        <translation>老挝文</translation>
    </message>
    <message>
        <source>藏文</source>
        <translation>藏文</translation>
    </message>
    <message>
        <source>缅甸语</source>
        <translation>缅甸语</translation>
    </message>
    <message>
        <source>格鲁吉亚语</source>
        <translation>格鲁吉亚语</translation>
    </message>
    <message>
        <source>朝鲜文</source>
        <translation>朝鲜文</translation>
    </message>
    <message>
        <source>埃塞俄比亚语</source>
        <translation>埃塞俄比亚语</translation>
    </message>
    <message>
        <source>切罗基语</source>
        <translation>切罗基语</translation>
    </message>
    <message>
        <source>统一加拿大土著语音节</source>
        <translation>统一加拿大土著语音节</translation>
    </message>
    <message>
        <source>欧甘字母</source>
        <translation>欧甘字母</translation>
    </message>
    <message>
        <source>如尼文</source>
        <translation>如尼文</translation>
    </message>
    <message>
        <source>塔加拉语</source>
        <translation>塔加拉语</translation>
    </message>
    <message>
        <source>塔格班瓦文</source>
        <translation>塔格班瓦文</translation>
    </message>
    <message>
        <source>高棉语</source>
        <translation>高棉语</translation>
    </message>
    <message>
        <source>蒙古文</source>
        <translation>蒙古文</translation>
    </message>
    <message>
        <source>德宏泰语</source>
        <translation>德宏泰语</translation>
    </message>
    <message>
        <source>高棉语记号</source>
        <translation>高棉语记号</translation>
    </message>
    <message>
        <source>巴厘语</source>
        <translation>巴厘语</translation>
    </message>
    <message>
        <source>巽他语</source>
        <translation>巽他语</translation>
    </message>
    <message>
        <source>雷布查语</source>
        <translation>雷布查语</translation>
    </message>
    <message>
        <source>桑塔利文</source>
        <translation>桑塔利文</translation>
    </message>
    <message>
        <source>曼尼普尔语</source>
        <translation>曼尼普尔语</translation>
    </message>
    <message>
        <source>语音学扩展</source>
        <translation>语音学扩展</translation>
    </message>
    <message>
        <source>结合用读音符号补充</source>
        <translation>结合用读音符号补充</translation>
    </message>
    <message>
        <source>拉丁文扩充附加</source>
        <translation>拉丁文扩充附加</translation>
    </message>
    <message>
        <source>希腊语扩充</source>
        <translation>希腊语扩充</translation>
    </message>
    <message>
        <source>常用标点</source>
        <translation>常用标点</translation>
    </message>
    <message>
        <source>上标及下标</source>
        <translation>上标及下标</translation>
    </message>
    <message>
        <source>货币符号</source>
        <translation>货币符号</translation>
    </message>
    <message>
        <source>字母式符号</source>
        <translation>字母式符号</translation>
    </message>
    <message>
        <source>数字形式</source>
        <translation>数字形式</translation>
    </message>
    <message>
        <source>箭头</source>
        <translation>箭头</translation>
    </message>
    <message>
        <source>数学运算符</source>
        <translation>数学运算符</translation>
    </message>
    <message>
        <source>控制图片</source>
        <translation>控制图片</translation>
    </message>
    <message>
        <source>光学识别符</source>
        <translation>光学识别符</translation>
    </message>
    <message>
        <source>制表符</source>
        <translation>制表符</translation>
    </message>
    <message>
        <source>方块元素</source>
        <translation>方块元素</translation>
    </message>
    <message>
        <source>几何图形</source>
        <translation>几何图形</translation>
    </message>
    <message>
        <source>杂项符号</source>
        <translation>杂项符号</translation>
    </message>
    <message>
        <source>印刷符号</source>
        <translation>印刷符号</translation>
    </message>
    <message>
        <source>杂项数学符号-A</source>
        <translation>杂项数学符号-A</translation>
    </message>
    <message>
        <source>追加箭头-A</source>
        <translation>追加箭头-A</translation>
    </message>
    <message>
        <source>盲文点字模型</source>
        <translation>盲文点字模型</translation>
    </message>
    <message>
        <source>追加箭头-B</source>
        <translation>追加箭头-B</translation>
    </message>
    <message>
        <source>杂项数学符号-B</source>
        <translation>杂项数学符号-B</translation>
    </message>
    <message>
        <source>格拉哥里字母</source>
        <translation>格拉哥里字母</translation>
    </message>
    <message>
        <source>拉丁文扩展-C</source>
        <translation>拉丁文扩展-C</translation>
    </message>
    <message>
        <source>古埃及语</source>
        <translation>古埃及语</translation>
    </message>
    <message>
        <source>追加标点</source>
        <translation>追加标点</translation>
    </message>
    <message>
        <source>CJK部首补充</source>
        <translation>CJK部首补充</translation>
    </message>
    <message>
        <source>日文平假名</source>
        <translation>日文平假名</translation>
    </message>
    <message>
        <source>象形字注释标志</source>
        <translation>象形字注释标志</translation>
    </message>
    <message>
        <source>易经六十四卦符号</source>
        <translation>易经六十四卦符号</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Gerando fonte</source>
        <translation>正在生成字库</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1 de %2 glifos</source>
        <translation>%1 / %2 个字形</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>%1 glifos</source>
        <translation>
            <numerusform>%1 个字形</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <source>Digite uma amostra ou uma linha no texto custom</source>
        <translation>请输入示例，或在自定义文本中写一行</translation>
    </message>
    <message>
        <source>Sem glifo no arquivo: %1</source>
        <translation>文件中没有字形：%1</translation>
    </message>
    <message>
        <source>A fonte escolhida nao tem este caractere</source>
        <translation>所选字体没有此字符</translation>
    </message>
    <message>
        <source>Cortado pela celula</source>
        <translation>被字格裁切</translation>
    </message>
    <message>
        <source>Desenhada com %1</source>
        <translation>实际绘制字体：%1</translation>
    </message>
    <message>
        <source>Prop. do Texto</source>
        <translation>文字属性</translation>
    </message>
    <message>
        <source>Orvik Font</source>
        <translation>Orvik Font</translation>
    </message>
    <message>
        <source>Esq.</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Dir.</source>
        <translation>右</translation>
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
        <translation>预览</translation>
    </message>
    <message>
        <source>Celula</source>
        <translation>字格</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>文本行</translation>
    </message>
    <message>
        <source>Amostra (vazia: 1a linha do texto)</source>
        <translation>示例（留空：取文本第一行）</translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation>字格尺寸</translation>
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
        <translation>编码</translation>
    </message>
    <message>
        <source>Texto Custom</source>
        <translation>自定义文本</translation>
    </message>
    <message>
        <source>Visualizar</source>
        <translation>预览字符</translation>
    </message>
    <message>
        <source>Config. Texto</source>
        <translation>文本设置</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Abrir Arq.</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Salvar Arquivo</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Def. Fonte</source>
        <translation>选择字体</translation>
    </message>
    <message>
        <source>Tam. Fonte:</source>
        <translation>字号：</translation>
    </message>
    <message>
        <source>Gerar Fonte</source>
        <translation>生成字库</translation>
    </message>
    <message>
        <source>GB2312 nivel 1, hanzi comuns</source>
        <translation>GB2312 一级，常用汉字</translation>
    </message>
    <message>
        <source>GB2312 nivel 2</source>
        <translation>GB2312 二级</translation>
    </message>
    <message>
        <source>Tabela geral de 2013, nivel 1, comuns</source>
        <translation>通用规范汉字表（2013）一级，常用字</translation>
    </message>
    <message>
        <source>Tabela geral de 2013, nivel 2</source>
        <translation>通用规范汉字表（2013）二级</translation>
    </message>
    <message>
        <source>Tabela geral de 2013, nivel 3</source>
        <translation>通用规范汉字表（2013）三级</translation>
    </message>
    <message>
        <source>JIS X 0208 nivel 1, kanji</source>
        <translation>JIS X 0208 第一水准汉字</translation>
    </message>
    <message>
        <source>JIS X 0208 nivel 2, kanji</source>
        <translation>JIS X 0208 第二水准汉字</translation>
    </message>
    <message>
        <source>ASCII imprimivel</source>
        <translation>可打印 ASCII</translation>
    </message>
    <message>
        <source>Pontuacao CJK</source>
        <translation>CJK 标点</translation>
    </message>
    <message>
        <source>ASCII de largura plena</source>
        <translation>全角 ASCII</translation>
    </message>
    <message>
        <source>Hiragana e katakana</source>
        <translation>平假名和片假名</translation>
    </message>
    <message>
        <source>Conjunto</source>
        <translation>字符集</translation>
    </message>
    <message>
        <source>Acrescenta ao texto custom os caracteres de um conjunto</source>
        <translation>将字符集中的字符追加到自定义文本</translation>
    </message>
    <message>
        <source>Sem linha de comando: o texto custom tem um caractere que ela nao leva (U+0000 ou metade de um par de surrogates).</source>
        <translation>无命令行：自定义文本含有命令行无法携带的字符（U+0000 或半个代理对）。</translation>
    </message>
    <message>
        <source>O texto custom vai em %1: &quot;Salvar texto e copiar&quot; o grava (UTF-8).</source>
        <translation>自定义文本放在 %1 中：“保存文本并复制”会写入它（UTF-8）。</translation>
    </message>
    <message>
        <source>Linha de comando que faz o mesmo arquivo, na pasta dele:</source>
        <translation>生成同一文件的命令行（在文件所在文件夹中运行）：</translation>
    </message>
    <message>
        <source>Salvar texto e copiar</source>
        <translation>保存文本并复制</translation>
    </message>
    <message>
        <source>Copiar comando</source>
        <translation>复制命令</translation>
    </message>
    <message>
        <source>Ajustando fonte</source>
        <translation>正在适配字号</translation>
    </message>
    <message>
        <source>Subir:</source>
        <translation>上移：</translation>
    </message>
    <message>
        <source>Pixels que o texto sobe na celula (negativo: desce)</source>
        <translation>文字在字格中上移的像素（负数：下移）</translation>
    </message>
    <message>
        <source>Ajustar a celula</source>
        <translation>适配字格</translation>
    </message>
    <message>
        <source>O maior tamanho e o deslocamento em que nenhum glifo e cortado</source>
        <translation>不裁切任何字形的最大字号及其偏移</translation>
    </message>
    <message>
        <source>O arquivo tem %1 caracteres; a caixa recebe so os %2 caracteres distintos, na ordem em que aparecem, que fazem o mesmo conjunto custom. &quot;Salvar Arquivo&quot; grava o texto da caixa.</source>
        <translation>文件有 %1 个字符；文本框只接收其中 %2 个不同的字符，按首次出现的顺序排列，构成相同的自定义字符集。&quot;保存文件&quot;保存文本框中的文字。</translation>
    </message>
    <message>
        <source>Bits por pixel: 1bit e desenhado sem antialiasing, para telas monocromaticas</source>
        <translation>每像素位数：1bit 不做抗锯齿绘制，适用于单色屏</translation>
    </message>
    <message>
        <source>Indice esparso</source>
        <translation>稀疏索引</translation>
    </message>
    <message>
        <source>So as entradas dos caracteres do texto: um arquivo muito menor, que leitores sem indice esparso recusam</source>
        <translation>只保存文本中字符的索引项：文件小得多，不支持稀疏索引的读取程序会拒绝它</translation>
    </message>
    <message>
        <source>Ajustado: %1 pt, subir %2</source>
        <translation>已适配：%1 pt，上移 %2</translation>
    </message>
    <message>
        <source>Sem glifo no arquivo</source>
        <translation>文件中没有字形</translation>
    </message>
    <message>
        <source>Linha de comando copiada</source>
        <translation>已复制命令行</translation>
    </message>
    <message>
        <source>Receita</source>
        <translation>配方</translation>
    </message>
    <message>
        <source>Salvar receita…</source>
        <translation>保存配方…</translation>
    </message>
    <message>
        <source>Receita nao salva</source>
        <translation>配方未保存</translation>
    </message>
    <message>
        <source>O texto custom tem um caractere que a linha de comando nao leva (U+0000 ou metade de um par de surrogates).</source>
        <translation>自定义文本含有命令行无法携带的字符（U+0000 或半个代理对）。</translation>
    </message>
    <message>
        <source>Receita salva</source>
        <translation>配方已保存</translation>
    </message>
    <message>
        <source>Receita nao aberta</source>
        <translation>配方未打开</translation>
    </message>
    <message>
        <source>Qual fonte da receita?</source>
        <translation>打开配方中的哪个字体？</translation>
    </message>
    <message>
        <source>%1 tem %2 fontes; os controles mostram uma.</source>
        <translation>%1 含有 %2 个字体；控件只显示其中一个。</translation>
    </message>
    <message>
        <source>Receita aberta em parte</source>
        <translation>配方只打开了一部分</translation>
    </message>
    <message>
        <source>Nenhum controle da janela tem: %1.</source>
        <translation>窗口没有对应的控件：%1。</translation>
    </message>
    <message>
        <source>Receita aberta: %1</source>
        <translation>已打开配方：%1</translation>
    </message>
    <message>
        <source>Abrir receita…</source>
        <translation>打开配方…</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Gerado!</source>
        <translation>已生成！</translation>
    </message>
    <message>
        <source>Salvo com suces</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Cod. ASCII invalida!</source>
        <translation>此处不能使用 ASCII 编码！</translation>
    </message>
    <message>
        <source>Tamanho maximo da celula: 255!</source>
        <translation>字格最大尺寸：255！</translation>
    </message>
    <message>
        <source>Arquivo grande demais para o formato!</source>
        <translation>文件超出格式容量！</translation>
    </message>
    <message>
        <source>Geracao cancelada!</source>
        <translation>已取消生成！</translation>
    </message>
    <message>
        <source>Erro ao gravar o arquivo!</source>
        <translation>写入文件出错！</translation>
    </message>
    <message>
        <source>Erro ao ler o arquivo!</source>
        <translation>读取文件出错！</translation>
    </message>
    <message>
        <source>Memoria insuficiente!</source>
        <translation>内存不足！</translation>
    </message>
    <message>
        <source>Erro ao desenhar os glifos!</source>
        <translation>绘制字形出错！</translation>
    </message>
    <message>
        <source>Um arquivo ASCII nao guarda um conjunto custom: escolha GB2312, GBK, SJIS ou UNICODE.</source>
        <translation>ASCII 文件无法保存自定义字符集：请选择 GB2312、GBK、SJIS 或 UNICODE。</translation>
    </message>
    <message>
        <source>O formato guarda celulas de ate %1 x %1 pixels.</source>
        <translation>该格式的字格最大为 %1 x %1 像素。</translation>
    </message>
    <message>
        <source>Os glifos passariam do limite de %1 MiB de enderecos do formato: use uma celula menor ou menos caracteres.</source>
        <translation>字形数据将超出该格式 %1 MiB 的寻址范围：请使用更小的字格或更少的字符。</translation>
    </message>
    <message>
        <source>O arquivo tem mais de %1 MiB: grande demais para um conjunto custom.</source>
        <translation>文件大于 %1 MiB，作为自定义字符集过大。</translation>
    </message>
    <message>
        <source>Nenhum caractere a ajustar!</source>
        <translation>没有要适配的字符！</translation>
    </message>
    <message>
        <source>Nenhum tamanho cabe na celula!</source>
        <translation>没有能放进字格的字号！</translation>
    </message>
    <message>
        <source>Ajuste cancelado!</source>
        <translation>已取消适配！</translation>
    </message>
    <message>
        <source>Texto longo: so os caracteres distintos!</source>
        <translation>文本过长：只保留不同的字符！</translation>
    </message>
    <message>
        <source>Arquivo com byte nulo!</source>
        <translation>文件含有空字节！</translation>
    </message>
    <message>
        <source>O arquivo tem um byte nulo na posicao %1 (contando do 0). Lido como UTF-8, o texto termina nele: o resto do arquivo fica de fora. Um arquivo de texto nao tem bytes nulos: confira se e o arquivo certo.</source>
        <translation>文件在偏移 %1 处（从 0 算起）有一个空字节。按 UTF-8 读取时，文本到此结束：文件其余部分被舍去。文本文件不含空字节：请确认这是正确的文件。</translation>
    </message>
    <message>
        <source>O arquivo tem um byte nulo na posicao %1 (contando do 0). Lido como GBK, cada byte nulo fica no texto como o caractere U+0000. Um arquivo de texto nao tem bytes nulos: confira se e o arquivo certo.</source>
        <translation>文件在偏移 %1 处（从 0 算起）有一个空字节。按 GBK 读取时，每个空字节都作为字符 U+0000 留在文本中。文本文件不含空字节：请确认这是正确的文件。</translation>
    </message>
</context>
<context>
    <name>SpecialChar</name>
    <message>
        <source>Prop. do Texto</source>
        <translation>文字属性</translation>
    </message>
    <message>
        <source>SpecialChar</source>
        <translation>特殊字符</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Fonte de Exibicao</source>
        <translation>显示字体</translation>
    </message>
</context>
<context>
    <name>SummaryDetails</name>
    <message>
        <source> (ex.: %1)</source>
        <translation>（例如 %1）</translation>
    </message>
    <message>
        <source>outras: %1</source>
        <translation>其他：%1</translation>
    </message>
    <message>
        <source>Glifos gravados: %1</source>
        <translation>写入的字形：%1</translation>
    </message>
    <message>
        <source>Da fonte escolhida (%1): %2</source>
        <translation>来自所选字体（%1）：%2</translation>
    </message>
    <message>
        <source>De outras fontes: %1%2%3</source>
        <translation>来自其他字体：%1%2%3</translation>
    </message>
    <message>
        <source>Ausentes de todas as fontes: %1%2</source>
        <translation>所有字体均缺失：%1%2</translation>
    </message>
    <message>
        <source>Em branco: %1%2</source>
        <translation>空白：%1%2</translation>
    </message>
    <message>
        <source>Cortados pela celula: %1%2</source>
        <translation>被字格裁切：%1%2</translation>
    </message>
    <message>
        <source>Codigos sem caractere: %1</source>
        <translation>无字符的编码：%1</translation>
    </message>
    <message>
        <source> e mais %1</source>
        <translation>，另有 %1 个</translation>
    </message>
    <message>
        <source>Deixados de fora (sem codigo nesta codificacao): %1</source>
        <translation>已略去（此编码中无编码）：%1</translation>
    </message>
    <message>
        <source>Fora do GB2312, no codigo GBK (um leitor GB2312 estrito nao os alcanca): %1</source>
        <translation>不在 GB2312 中，位于 GBK 编码（严格的 GB2312 读取器无法访问）：%1</translation>
    </message>
    <message>
        <source>Fonte escolhida</source>
        <translation>所选字体</translation>
    </message>
    <message>
        <source>Outra fonte</source>
        <translation>其他字体</translation>
    </message>
    <message>
        <source>arquivo desconhecido</source>
        <translation>文件未知</translation>
    </message>
    <message>
        <source>%1: %2 %3, %4 glifos, %5</source>
        <translation>%1：%2 %3，%4 个字形，%5</translation>
    </message>
    <message>
        <source> (%1 de outras fontes)</source>
        <translation>（其中 %1 个来自其他字体）</translation>
    </message>
    <message>
        <source>Glifos: %1 · cortados: %2 · ausentes: %3</source>
        <translation>字形：%1 · 被裁切：%2 · 缺失：%3</translation>
    </message>
    <message>
        <source> · deixados de fora: %1</source>
        <translation> · 未收录：%1</translation>
    </message>
</context>
</TS>
