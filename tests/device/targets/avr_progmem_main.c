/*
 * check_reader on an ATmega2560 with the font in its own program memory: check_target.sh
 * writes it with "orvik-font-cli export FILE --c --progmem --name progmem_font", and the
 * reader opens it through the header's progmem_font_read, a memcpy_P callback. The console
 * is UART0 and PB7 is raised while the checksum runs; avr_spi_flash.c runs the board (its SPI
 * flash unused here) and counts the checksum's cycles.
 */
#include "check_reader.h"
#include "progmem_font.h"

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

static void print(const char *text) {
    for (; *text; ++text) {
        while (!(UCSR0A & (1u << UDRE0)))
            ;
        UDR0 = (uint8_t)*text;
    }
}

#define CHECKSUM_MARK (1u << PB7)

static void mark(int on) {
    if (on)
        PORTB |= CHECKSUM_MARK;
    else
        PORTB &= (uint8_t)~CHECKSUM_MARK;
}

int main(void) {
    check_board board;
    orvik_font font;
    orvik_font_status status;
    DDRB = CHECKSUM_MARK;
    UBRR0 = 0;
    UCSR0A = 1u << U2X0;
    UCSR0B = 1u << TXEN0;
    board.print = print;
    board.mark = mark;
    status = orvik_font_open(&font, progmem_font_read, 0, progmem_font_SIZE);
    check_reader(&board, &font, status);
    print("end\n");
    while (!(UCSR0A & (1u << TXC0)))
        ;
    cli();
    sleep_enable();
    sleep_cpu();
    return 0;
}
