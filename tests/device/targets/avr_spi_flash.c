/*
 * A simulated display board for avr_main.c: an ATmega2560 running FIRMWARE (a flat image of
 * its flash), a serial NOR flash on its SPI bus that holds FILE, and UART0 copied to standard
 * output. The flash answers the read command (0x03, a 24-bit address, then one byte of the
 * file per byte clocked, 0xFF past its end) while its chip select, PB0, is low. Ends when the
 * firmware sleeps with interrupts off; prints the cycles PB7 was high (the checksum) to
 * standard error.
 *
 * The clock: simavr 1.6 ends an SPI transfer 100 us after SPDR is written, whatever the
 * clock. The board is declared at 160 kHz, so that those 100 us are the 16 cycles a transfer
 * takes on a 16 MHz part at its fastest SPI clock (fosc / 2). Cycles are cycles either way;
 * only the console's baud rate depends on the clock besides.
 *
 * avr_spi_flash FIRMWARE.bin FILE
 * Exit status: 0 when the firmware ended, 1 when it crashed or ran too long, 2 on bad input.
 */
#include <avr_ioport.h>
#include <avr_spi.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_io.h>
#include <sim_irq.h>

#include <stdio.h>
#include <stdlib.h>

/* More than the check needs (about 0.3 G cycles), less than forever. */
#define CYCLE_LIMIT 4000000000ULL
#define CLOCK_HZ 160000u

enum flash_state { COMMAND, ADDRESS, DATA, IGNORED };

typedef struct flash {
    unsigned char *bytes;
    long size;
    int selected;
    enum flash_state state;
    unsigned address_bytes;
    unsigned long address;
    avr_irq_t *miso;
} flash;

typedef struct board {
    avr_t *avr;
    flash chip;
    avr_cycle_count_t mark_start, marked;
} board;

static unsigned char *read_all(const char *name, long *size) {
    FILE *file = fopen(name, "rb");
    unsigned char *bytes = NULL;
    if (file && fseek(file, 0, SEEK_END) == 0 && (*size = ftell(file)) > 0 &&
        fseek(file, 0, SEEK_SET) == 0 && (bytes = malloc((size_t)*size)) != NULL &&
        fread(bytes, 1, (size_t)*size, file) != (size_t)*size) {
        free(bytes);
        bytes = NULL;
    }
    if (file)
        fclose(file);
    if (!bytes)
        perror(name);
    return bytes;
}

/* A byte clocked out by the MCU; the flash's answer goes back on MISO at once. */
static void flash_byte(avr_irq_t *irq, uint32_t value, void *param) {
    flash *chip = (flash *)param;
    uint32_t answer = 0xFF;
    (void)irq;
    if (!chip->selected)
        return;
    switch (chip->state) {
    case COMMAND:
        chip->state = value == 0x03 ? ADDRESS : IGNORED;
        chip->address = 0;
        chip->address_bytes = 0;
        break;
    case ADDRESS:
        chip->address = chip->address << 8 | (value & 0xFF);
        if (++chip->address_bytes == 3)
            chip->state = DATA;
        break;
    case DATA:
        if (chip->address < (unsigned long)chip->size)
            answer = chip->bytes[chip->address];
        chip->address += 1;
        break;
    case IGNORED:
        break;
    }
    avr_raise_irq(chip->miso, answer);
}

static void flash_select(avr_irq_t *irq, uint32_t value, void *param) {
    flash *chip = (flash *)param;
    (void)irq;
    chip->selected = value == 0;
    chip->state = COMMAND;
}

static void checksum_mark(avr_irq_t *irq, uint32_t value, void *param) {
    board *it = (board *)param;
    (void)irq;
    if (value)
        it->mark_start = it->avr->cycle;
    else
        it->marked += it->avr->cycle - it->mark_start;
}

static void console_byte(avr_irq_t *irq, uint32_t value, void *param) {
    (void)irq;
    (void)param;
    putchar((int)(value & 0xFF));
}

static void wire(board *it) {
    avr_t *avr = it->avr;
    uint32_t flags = 0;
    /* The console as plain bytes: no line buffering of its own, no sleeping while polled. */
    avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
                            console_byte, NULL);
    it->chip.miso = avr_io_getirq(avr, AVR_IOCTL_SPI_GETIRQ(0), SPI_IRQ_INPUT);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_SPI_GETIRQ(0), SPI_IRQ_OUTPUT), flash_byte,
                            &it->chip);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), IOPORT_IRQ_PIN0),
                            flash_select, &it->chip);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_IOPORT_GETIRQ('B'), IOPORT_IRQ_PIN7),
                            checksum_mark, it);
}

int main(int argc, char **argv) {
    board it = {0};
    unsigned char *firmware;
    long firmware_size;
    int state = cpu_Running;

    if (argc != 3) {
        fputs("usage: avr_spi_flash FIRMWARE.bin FILE\n", stderr);
        return 2;
    }
    firmware = read_all(argv[1], &firmware_size);
    it.chip.bytes = read_all(argv[2], &it.chip.size);
    if (!firmware || !it.chip.bytes)
        return 2;
    it.avr = avr_make_mcu_by_name("atmega2560");
    if (!it.avr || avr_init(it.avr) != 0) {
        fputs("avr_spi_flash: no ATmega2560 in this simulator\n", stderr);
        return 2;
    }
    it.avr->frequency = CLOCK_HZ;
    it.avr->log = 0;
    avr_loadcode(it.avr, firmware, (uint32_t)firmware_size, 0);
    it.avr->codeend = (uint32_t)firmware_size;
    wire(&it);

    while (state != cpu_Done && state != cpu_Crashed && it.avr->cycle < CYCLE_LIMIT)
        state = avr_run(it.avr);
    fflush(stdout);
    fprintf(stderr, "avr_spi_flash: %llu cycles in all, %llu in the checksum (%.1f a byte)\n",
            (unsigned long long)it.avr->cycle, (unsigned long long)it.marked,
            (double)it.marked / (double)(it.chip.size - 8));
    if (state != cpu_Done) {
        fprintf(stderr, "avr_spi_flash: the firmware %s\n",
                state == cpu_Crashed ? "crashed" : "did not end");
        return 1;
    }
    return 0;
}
