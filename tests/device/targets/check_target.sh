#!/bin/bash
# The display-side reader on the targets firmware runs on. One step per ctest test:
#
#   check_target.sh font      SOURCE WORK CLI   generate the files the checks read: GB2312 16 x 16,
#                                               and a GB2312 custom set with a sparse index at
#                                               1 bit per pixel
#   check_target.sh host      SOURCE WORK       strict C99 build for this machine; its lines are
#                                               the reference the targets must print
#   check_target.sh exported  SOURCE WORK CLI   the file exported as a C array, linked in and
#                                               opened from memory
#   check_target.sh avr16     SOURCE WORK       ATmega2560 under simavr: 16-bit int and size_t,
#                                               the file in a simulated SPI flash
#   check_target.sh avr-progmem SOURCE WORK CLI an ASCII file exported --progmem into the
#                                               ATmega2560's own flash, read with memcpy_P
#   check_target.sh lvgl-cortex-m0 SOURCE WORK LVGL...  the LVGL driver and its SPI flash
#                                               example built for Cortex-M0 against each LVGL
#                                               tree given: code size and stack depth
#   check_target.sh cortex-m0 SOURCE WORK       Cortex-M0 build: code size, stack depth, record
#   check_target.sh powerpc   SOURCE WORK       32-bit big-endian under qemu-user
#
# SOURCE is the source tree, WORK a folder of the build. A target whose tools are not
# installed exits 77, which ctest reports as skipped. The sizes, stack depths and cycle counts
# measured are held to the budgets of budgets.txt: a figure above its budget fails the check.
set -euo pipefail

step=$1
source_dir=$2
work=$3
fonts=(gb2312-16 sparse-1bit-16)
strict=(-std=c99 -Wall -Wextra -Wpedantic -Wconversion -Werror)
sources=("$source_dir/device/orvik_font.c" "$source_dir/tests/device/targets/check_reader.c")
includes=(-I"$source_dir/device" -I"$source_dir/tests/device/targets")
. "$source_dir/tests/support/hostfaces.sh"

skip() {
    echo "skipped: $*"
    exit 77
}

# budget NAME VALUE: VALUE is within the limit budgets.txt gives NAME, or the check fails.
budget() {
    local line
    line=$(awk -v name="$1" '$1 == name { print $2, $3 }' "$source_dir/tests/device/targets/budgets.txt")
    [ -n "$line" ] || { echo "FAIL: no budget $1 in budgets.txt"; exit 1; }
    set -- "$1" "$2" $line
    if awk -v value="$2" -v limit="$3" 'BEGIN { exit !(value > limit) }'; then
        echo "FAIL: $1 is $2 ${4//-/ }, over its budget of $3 (tests/device/targets/budgets.txt)"
        exit 1
    fi
    echo "budget $1: $2 ${4//-/ }, at most $3"
}

# code_size OBJECT SIZE_PROGRAM: its code and constants (text) in bytes.
code_size() {
    "$2" "$1" | awk 'NR == 2 { print $1 }'
}

# record_size COMPILER NM FLAGS...: the size of the reader's record, compiled as a target has it.
record_size() {
    local compiler=$1 nm=$2
    shift 2
    "$compiler" "$@" "${strict[@]}" -I"$source_dir/device" -c \
        "$source_dir/tests/device/targets/record_size.c" -o "$work/record_size-$compiler.o"
    echo $((16#$("$nm" -S "$work/record_size-$compiler.o" |
        awk '$4 == "orvik_font_record_size" { print $2 }')))
}

# stack_of LINES FUNCTION: the depth stack_depth.py gave FUNCTION.
stack_of() {
    awk -v name="$2" '$3 == name { print $1 }' <<<"$1"
}

# cycles_a_byte LOG: the checksum's cycles a byte avr_spi_flash reported.
cycles_a_byte() {
    sed -n 's/.* in the checksum (\([0-9.]*\) a byte)$/\1/p' "$1"
}

need() { # need PROGRAM PACKAGE
    command -v "$1" >/dev/null || skip "$1 is not installed (Debian package $2)"
}

# The files device_target_font makes, or a skip when it made none (its faces are missing).
need_fonts() {
    local name
    for name in "${fonts[@]}"; do
        [ -f "$work/$name.bin" ] || skip "no $name.bin: device_target_font made none"
    done
}

# The target's lines for a font must be the host's.
same_as_host() {
    local lines=$1 target=$2 name=$3
    [ -f "$work/host-$name.txt" ] || skip "no host lines for $name: device_target_host made none"
    if ! diff -u "$work/host-$name.txt" "$lines"; then
        echo "FAIL: $target prints other lines than the host for $name"
        exit 1
    fi
    echo "$target, $name: the same lines as the host"
}

mkdir -p "$work"
case $step in
font)
    require_faces uming
    uming=$(host_face uming)
    "$4" generate -o "$work/gb2312-16.bin" --encoding GB2312 --cell 16x16 --size 12 \
        --font-file "$uming"
    # The characters check_reader draws, and a few more of GB2312's first row.
    "$4" generate -o "$work/sparse-1bit-16.bin" --encoding GB2312 --cell 16x16 --size 12 \
        --font-file "$uming" --index sparse --bpp 1 \
        --text $'AB CD x\n\u4e2d\u6587\u554a\u963f\u57c3\u6328\u54ce\u5509\u54c0\u7691\u764c'
    ;;
host)
    cc=${CC:-cc}
    need "$cc" gcc
    need_fonts
    for table in 0 1; do
        "$cc" "${strict[@]}" -DORVIK_FONT_CRC_NIBBLE_TABLE=$table -c \
            "$source_dir/device/orvik_font.c" -o "$work/orvik_font-$table.o"
    done
    "$cc" "${strict[@]}" "${includes[@]}" -c "$source_dir/device/examples/text2pgm.c" \
        -o "$work/text2pgm.o"
    for table in 0 1; do
        "$cc" "${strict[@]}" "${includes[@]}" -DORVIK_FONT_CRC_NIBBLE_TABLE=$table \
            "${sources[@]}" "$source_dir/tests/device/targets/host_main.c" \
            -o "$work/check_host-$table"
    done
    for name in "${fonts[@]}"; do
        "$work/check_host-0" "$work/$name.bin" | tee "$work/host-$name.txt"
        grep -qx "result faults 0" "$work/host-$name.txt" ||
            { echo "FAIL: the reader found faults in $name"; exit 1; }
        "$work/check_host-1" "$work/$name.bin" >"$work/host-table-$name.txt"
        same_as_host "$work/host-table-$name.txt" "The nibble-table checksum" "$name"
    done
    ;;
exported)
    cc=${CC:-cc}
    need "$cc" gcc
    for name in "${fonts[@]}"; do
        "$4" export "$work/$name.bin" --c --name exported_font -o "$work/exported_font.c"
        "$cc" "${strict[@]}" "${includes[@]}" -I"$work" "${sources[@]}" "$work/exported_font.c" \
            "$source_dir/tests/device/targets/memory_main.c" -o "$work/check_exported"
        "$work/check_exported" >"$work/exported-$name.txt"
        same_as_host "$work/exported-$name.txt" "The exported array, opened from memory" "$name"
    done
    ;;
avr16)
    need avr-gcc gcc-avr
    need avr-objcopy binutils-avr
    [ -f /usr/lib/avr/include/avr/io.h ] || skip "avr-libc is not installed"
    [ -f /usr/include/simavr/sim_avr.h ] || skip "libsimavr-dev is not installed"
    for table in 0 1; do
        avr-gcc -mmcu=atmega2560 -Os "${strict[@]}" "${includes[@]}" \
            -DORVIK_FONT_CRC_NIBBLE_TABLE=$table "${sources[@]}" \
            "$source_dir/tests/device/targets/avr_main.c" -o "$work/check_avr-$table.elf"
        avr-objcopy -O binary -j .text -j .data "$work/check_avr-$table.elf" \
            "$work/check_avr-$table.bin"
    done
    ${CC:-cc} -O2 -Wall -Wextra -Werror -I/usr/include/simavr \
        "$source_dir/tests/device/targets/avr_spi_flash.c" -o "$work/avr_spi_flash" -lsimavr
    for name in "${fonts[@]}"; do
        "$work/avr_spi_flash" "$work/check_avr-0.bin" "$work/$name.bin" >"$work/avr-$name.txt" \
            2>"$work/avr-$name.log" || { cat "$work/avr-$name.log"; exit 1; }
        cat "$work/avr-$name.log"
        grep -qx end "$work/avr-$name.txt" ||
            { echo "FAIL: the firmware did not finish $name"; exit 1; }
        grep -vx end "$work/avr-$name.txt" >"$work/avr-lines-$name.txt"
        same_as_host "$work/avr-lines-$name.txt" "ATmega2560 (16-bit int and size_t)" "$name"
    done
    # orvik_font_verify from SPI flash, a byte at a time, over the 1.4 MB GB2312 file; then
    # with the checksum's table.
    budget verify_spi_flash "$(cycles_a_byte "$work/avr-gb2312-16.log")"
    "$work/avr_spi_flash" "$work/check_avr-1.bin" "$work/gb2312-16.bin" \
        >"$work/avr-table-gb2312-16.txt" 2>"$work/avr-table-gb2312-16.log" ||
        { cat "$work/avr-table-gb2312-16.log"; exit 1; }
    grep -vx end "$work/avr-table-gb2312-16.txt" >"$work/avr-table-lines-gb2312-16.txt"
    same_as_host "$work/avr-table-lines-gb2312-16.txt" "ATmega2560 with the checksum's table" \
        gb2312-16
    budget verify_spi_flash_crc_table "$(cycles_a_byte "$work/avr-table-gb2312-16.log")"
    budget record_avr "$(record_size avr-gcc avr-nm -mmcu=atmega2560 -Os)"
    ;;
avr-progmem)
    need avr-gcc gcc-avr
    need avr-objcopy binutils-avr
    [ -f /usr/lib/avr/include/avr/pgmspace.h ] || skip "avr-libc is not installed"
    [ -f /usr/include/simavr/sim_avr.h ] || skip "libsimavr-dev is not installed"
    require_faces dejaVuSans
    # A file that fits one AVR array (avr-gcc holds at most 32,767 bytes in one).
    ascii=$work/ascii-12x15.bin
    "$4" generate -o "$ascii" --encoding ASCII --cell 12x15 --size 11 \
        --font-file "$(host_face dejaVuSans)"
    "$4" export "$ascii" --c --progmem --name progmem_font -o "$work/progmem_font.c"
    "${CC:-cc}" "${strict[@]}" "${includes[@]}" "${sources[@]}" \
        "$source_dir/tests/device/targets/host_main.c" -o "$work/check_host_ascii"
    "$work/check_host_ascii" "$ascii" >"$work/host-ascii-12x15.txt"
    grep -qx "result faults 0" "$work/host-ascii-12x15.txt" ||
        { echo "FAIL: the reader found faults"; exit 1; }
    avr-gcc -mmcu=atmega2560 -Os "${strict[@]}" "${includes[@]}" -I"$work" "${sources[@]}" \
        "$work/progmem_font.c" "$source_dir/tests/device/targets/avr_progmem_main.c" \
        -o "$work/check_avr_progmem.elf"
    echo "ATmega2560 with the font in program memory:"
    avr-size "$work/check_avr_progmem.elf"
    # The font stays in program memory: what the program copies into RAM at start.
    budget progmem_initialised_ram \
        "$(avr-size "$work/check_avr_progmem.elf" | awk 'NR == 2 { print $2 }')"
    avr-objcopy -O binary -j .text -j .data "$work/check_avr_progmem.elf" \
        "$work/check_avr_progmem.bin"
    ${CC:-cc} -O2 -Wall -Wextra -Werror -I/usr/include/simavr \
        "$source_dir/tests/device/targets/avr_spi_flash.c" -o "$work/avr_board_progmem" -lsimavr
    "$work/avr_board_progmem" "$work/check_avr_progmem.bin" "$ascii" >"$work/avr-progmem.txt" \
        2>"$work/avr-progmem.log" || { cat "$work/avr-progmem.log"; exit 1; }
    cat "$work/avr-progmem.log"
    grep -qx end "$work/avr-progmem.txt" || { echo "FAIL: the firmware did not finish"; exit 1; }
    budget verify_program_memory "$(cycles_a_byte "$work/avr-progmem.log")"
    grep -vx end "$work/avr-progmem.txt" >"$work/avr-progmem-lines.txt"
    same_as_host "$work/avr-progmem-lines.txt" "ATmega2560, the font in program memory" \
        ascii-12x15
    ;;
lvgl-cortex-m0)
    need arm-none-eabi-gcc gcc-arm-none-eabi
    [ -f /usr/lib/arm-none-eabi/include/string.h ] ||
        skip "libnewlib-arm-none-eabi is not installed"
    m0=(-mcpu=cortex-m0 -mthumb -Os)
    arm-none-eabi-gcc "${m0[@]}" "${strict[@]}" -I"$source_dir/device" -fcallgraph-info=su \
        -c "$source_dir/device/lvgl/orvik_font_lvgl_base.c" -o "$work/lvgl_base-m0.o"
    # The reader's call graph, which the driver's stack reaches into.
    arm-none-eabi-gcc "${m0[@]}" "${strict[@]}" -fcallgraph-info=su \
        -c "$source_dir/device/orvik_font.c" -o "$work/lvgl_reader-m0.o"
    echo "Cortex-M0 -Os, orvik_font_lvgl_base.c (the map, the widening): code and constants"
    budget lvgl_base_code "$(code_size "$work/lvgl_base-m0.o" arm-none-eabi-size)"
    built=0
    for lvgl in "${@:4}"; do
        [ -f "$lvgl/lvgl.h" ] || continue
        release=$(basename "$lvgl")
        arm-none-eabi-gcc "${m0[@]}" "${strict[@]}" -DLV_CONF_INCLUDE_SIMPLE \
            -DLV_LVGL_H_INCLUDE_SIMPLE -isystem "$lvgl" \
            -isystem "$source_dir/device/lvgl/examples" -I"$source_dir/device" \
            -I"$source_dir/device/lvgl" -fcallgraph-info=su \
            -c "$source_dir/device/lvgl/orvik_font_lvgl.c" -o "$work/lvgl-m0-$release.o"
        echo "Cortex-M0 -Os, orvik_font_lvgl.c against $release: code and constants"
        budget lvgl_driver_code "$(code_size "$work/lvgl-m0-$release.o" arm-none-eabi-size)"
        # What LVGL calls: a glyph's description and its bitmap, down through the map and the
        # reader (LVGL's own frames and the read callback's aside).
        depths=$(python3 "$source_dir/tests/device/targets/stack_depth.py" --entry describe \
            --entry bitmap_of "$work/lvgl-m0-$release.ci" "$work/lvgl_base-m0.ci" \
            "$work/lvgl_reader-m0.ci")
        echo "$depths"
        budget lvgl_describe_stack "$(stack_of "$depths" describe)"
        budget lvgl_bitmap_stack "$(stack_of "$depths" bitmap_of)"
        # device/README.md's example builds as it stands.
        arm-none-eabi-gcc "${m0[@]}" "${strict[@]}" -DLV_CONF_INCLUDE_SIMPLE \
            -DLV_LVGL_H_INCLUDE_SIMPLE -isystem "$lvgl" \
            -isystem "$source_dir/device/lvgl/examples" -I"$source_dir/device" \
            -I"$source_dir/device/lvgl" -c "$source_dir/device/lvgl/examples/spi_flash_font.c" \
            -o "$work/spi_flash_font-m0-$release.o"
        built=$((built + 1))
    done
    [ "$built" -gt 0 ] || skip "no LVGL sources found (${*:4})"
    ;;
cortex-m0)
    need arm-none-eabi-gcc gcc-arm-none-eabi
    [ -f /usr/lib/arm-none-eabi/include/string.h ] ||
        skip "libnewlib-arm-none-eabi is not installed"
    m0=(-mcpu=cortex-m0 -mthumb -Os)
    for table in 0 1; do
        arm-none-eabi-gcc "${m0[@]}" "${strict[@]}" -DORVIK_FONT_CRC_NIBBLE_TABLE=$table \
            -fstack-usage -fcallgraph-info=su -c "$source_dir/device/orvik_font.c" \
            -o "$work/orvik_font-m0-$table.o"
        echo "Cortex-M0 -Os, ORVIK_FONT_CRC_NIBBLE_TABLE=$table: code and constants"
    done
    budget reader_code "$(code_size "$work/orvik_font-m0-0.o" arm-none-eabi-size)"
    budget reader_code_crc_table "$(code_size "$work/orvik_font-m0-1.o" arm-none-eabi-size)"
    echo "Deepest stack of each call, the callbacks' own frames not included:"
    depths=$(python3 "$source_dir/tests/device/targets/stack_depth.py" "$work/orvik_font-m0-0.ci")
    echo "$depths"
    budget reader_deepest_stack "$(head -n 1 <<<"$depths" | awk '{ print $1 }')"
    budget reader_verify_stack "$(stack_of "$depths" orvik_font_verify)"
    budget reader_entry_of_stack "$(stack_of "$depths" orvik_font_entry_of)"
    budget reader_read_glyph_stack "$(stack_of "$depths" orvik_font_read_glyph)"
    budget record_cortex_m0 "$(record_size arm-none-eabi-gcc arm-none-eabi-nm "${m0[@]}")"
    arm-none-eabi-gcc "${m0[@]}" "${strict[@]}" "${includes[@]}" --specs=nano.specs \
        --specs=nosys.specs "${sources[@]}" "$source_dir/tests/device/targets/m0_main.c" \
        -o "$work/check_m0.elf"
    echo "The check program links for Cortex-M0:"
    arm-none-eabi-size "$work/check_m0.elf"
    ;;
powerpc)
    need powerpc-linux-gnu-gcc gcc-powerpc-linux-gnu
    need qemu-ppc qemu-user
    [ -f /usr/powerpc-linux-gnu/lib/libc.a ] || skip "libc6-dev-powerpc-cross is not installed"
    powerpc-linux-gnu-gcc -static -O2 "${strict[@]}" "${includes[@]}" "${sources[@]}" \
        "$source_dir/tests/device/targets/host_main.c" -o "$work/check_powerpc"
    for name in "${fonts[@]}"; do
        qemu-ppc "$work/check_powerpc" "$work/$name.bin" >"$work/powerpc-$name.txt"
        same_as_host "$work/powerpc-$name.txt" "PowerPC (32-bit big-endian)" "$name"
    done
    ;;
*)
    echo "check_target.sh: no step $step" >&2
    exit 2
    ;;
esac
