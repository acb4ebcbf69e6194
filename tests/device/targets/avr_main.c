/*
 * check_reader on an ATmega2560 (16-bit int and size_t), wired as a display board: the font
 * in a serial NOR flash on the SPI bus (chip select on PB0, read command 0x03 and a 24-bit
 * address), the console on UART0, and PB7 raised while the checksum runs. avr_spi_flash.c
 * simulates the board.
 */
#include "check_reader.h"

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

/* What this check is for: the reader on 16 bits. */
typedef char int_has_16_bits[sizeof(int) == 2 ? 1 : -1];
typedef char size_t_has_16_bits[sizeof(size_t) == 2 ? 1 : -1];

#define FLASH_SELECT (1u << PB0)
#define CHECKSUM_MARK (1u << PB7)
#define FLASH_READ 0x03u

static uint8_t spi_transfer(uint8_t out) {
    SPDR = out;
    while (!(SPSR & (1u << SPIF)))
        ;
    return SPDR;
}

/* The read callback: the flash's read command streams bytes from an address. */
static int flash_read(void *context, uint32_t offset, void *buffer, size_t length) {
    unsigned char *bytes = (unsigned char *)buffer;
    (void)context;
    PORTB &= (uint8_t)~FLASH_SELECT;
    spi_transfer(FLASH_READ);
    spi_transfer((uint8_t)(offset >> 16));
    spi_transfer((uint8_t)(offset >> 8));
    spi_transfer((uint8_t)offset);
    while (length-- > 0)
        *bytes++ = spi_transfer(0xFF);
    PORTB |= FLASH_SELECT;
    return 0;
}

static void print(const char *text) {
    for (; *text; ++text) {
        while (!(UCSR0A & (1u << UDRE0)))
            ;
        UDR0 = (uint8_t)*text;
    }
}

static void mark(int on) {
    if (on)
        PORTB |= CHECKSUM_MARK;
    else
        PORTB &= (uint8_t)~CHECKSUM_MARK;
}

/* The file's size, as firmware without a file system learns it: its length field + 8. */
static uint32_t file_size(void) {
    unsigned char field[4];
    flash_read(0, ORVIK_FONT_DATA_LENGTH_OFFSET, field, sizeof field);
    return ((uint32_t)field[0] << 24 | (uint32_t)field[1] << 16 | (uint32_t)field[2] << 8 |
            field[3]) +
           ORVIK_FONT_DATA_LENGTH_OFFSET;
}

int main(void) {
    check_board board;
    orvik_font font;
    orvik_font_status status;
    PORTB = FLASH_SELECT;
    DDRB = FLASH_SELECT | CHECKSUM_MARK | (1u << PB1) | (1u << PB2); /* SS, SCK, MOSI */
    SPCR = (1u << SPE) | (1u << MSTR);
    SPSR = 1u << SPI2X; /* the fastest clock, half the CPU's */
    UBRR0 = 0;
    UCSR0A = 1u << U2X0;
    UCSR0B = 1u << TXEN0;
    board.print = print;
    board.mark = mark;
    status = orvik_font_open(&font, flash_read, 0, file_size());
    check_reader(&board, &font, status);
    print("end\n");
    while (!(UCSR0A & (1u << TXC0)))
        ;
    cli();
    sleep_enable();
    sleep_cpu();
    return 0;
}
