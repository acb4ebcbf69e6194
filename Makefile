# Two commands do all the set-up: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# The unit tests' second run, under AddressSanitizer and UBSan, builds in a tree of its own.
SANITIZE_DIR ?= build-sanitize

# Where `make install` puts the programs; DESTDIR stages the install under another root.
PREFIX ?= /usr/local

# Debian packages the build, the program, the tests and the package need. The tests also run
# with a few font packages a user's desktop has (Unifont has a glyph for nearly every code
# point, FreeFont and Noto Mono bring fallback faces of their own), so that none of them can
# lean on what this host lacks, with faces whose default features change lone characters
# (Fira Code's long dashes) and with a variable font's named instances (Inter).
PACKAGES := cmake make g++ pkg-config qtbase5-dev qtbase5-dev-tools qtbase5-private-dev \
	libfreetype-dev libfontconfig-dev libharfbuzz-dev libtomlplusplus-dev libssl-dev \
	fonts-arphic-uming fonts-noto-cjk fonts-dejavu-core fonts-wqy-zenhei \
	fonts-unifont fonts-freefont-ttf fonts-noto-mono fonts-firacode fonts-inter-variable \
	qttools5-dev-tools qttranslations5-l10n \
	xvfb xdotool python3 python3-xlib \
	librsvg2-bin gzip desktop-file-utils man-db groff-base bash-completion dpkg-dev lintian \
	unicode-data gcc-avr avr-libc libsimavr-dev gcc-arm-none-eabi libnewlib-arm-none-eabi \
	gcc-powerpc-linux-gnu libc6-dev-powerpc-cross qemu-user clang-format

# The fonts a desktop has, for `make bench`: the CPU figures with the host's fonts are taken
# with hundreds of fallback faces, as a user's generation meets them.
BENCH_PACKAGES := fonts-noto-core fonts-freefont-ttf fonts-unifont fonts-liberation2 \
	fonts-ipafont-gothic fonts-unfonts-core

# What `make fuzz` needs besides: clang 14 with libFuzzer and the sanitizer runtimes, and
# fontTools for the faces' seeds (fuzz/seeds.py).
FUZZ_PACKAGES := clang libclang-rt-14-dev python3-fonttools
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := device_reader:fonts device_faulty_read:fonts font_reader:fonts composer:composer \
	text_file:texts direct_freetype:faces
# make fuzz-long: every target to this many runs, on this many processes at a time.
FUZZ_LONG_RUNS ?= 10000000
FUZZ_WORKERS ?= 6

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

# Installs those of the packages given that are missing.
define install_missing
	@missing=$$(for p in $(1); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing missing packages:" $$missing; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

.PHONY: all setup configure build run test test-sanitize test-labels format golden bench \
	bench-check install uninstall package fuzz fuzz-build fuzz-long clean translations

all: build

setup:
	$(call install_missing,$(PACKAGES))

# Warnings are errors in every build the Makefile makes (a tree configured before that is
# switched over on its next build).
CONFIGURE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_WERROR=ON

$(BUILD_DIR)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD_DIR) $(CONFIGURE_FLAGS)

configure: setup $(BUILD_DIR)/CMakeCache.txt
	@grep -q '^ORVIK_WERROR:BOOL=ON$$' $(BUILD_DIR)/CMakeCache.txt || \
		cmake -S . -B $(BUILD_DIR) $(CONFIGURE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The window and what it needs (its libraries and translations), not the tests.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target orvik-font
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
		echo "orvik-font: no display found (DISPLAY is not set); start it from a desktop session, or use build/orvik-font-cli."; \
		exit 1; \
	fi
	./$(BUILD_DIR)/orvik-font

# Every test, then the unit tests once more under the sanitizers. For a quick loop run ctest
# yourself: `cd build && ctest -L unit` (see CONTRIBUTING.md).
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-labels
	@$(MAKE) --no-print-directory test-sanitize

# Each test carries a label (tests/CMakeLists.txt names them), so `ctest -L` selects it.
test-labels:
	@unlabelled=$$(cd $(BUILD_DIR) && ctest -N -LE . | sed -n 's/^ *Test *#[0-9]*: //p'); \
	if [ -n "$$unlabelled" ]; then \
		echo "Tests without a label (give each one; see tests/CMakeLists.txt):" $$unlabelled; \
		exit 1; \
	fi

# The unit tests once more under AddressSanitizer, LeakSanitizer and UBSan (their environment
# is set in CMakeLists.txt); a finding fails the run. Only what those tests need is built.
test-sanitize: setup
	@[ -f $(SANITIZE_DIR)/CMakeCache.txt ] || \
		cmake -S . -B $(SANITIZE_DIR) $(CONFIGURE_FLAGS) -DORVIK_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target unit_tests
	cd $(SANITIZE_DIR) && ctest -L unit --output-on-failure -j $(JOBS)

# Lays out every C and C++ file as .clang-format says (the check_format test fails otherwise).
format: setup
	bash tests/structure/check_format.sh --fix .

# Writes this build's golden digests (whole files and every bitmap) over
# tests/data/golden-digests.txt, once a change of them is judged right: see CONTRIBUTING.md.
golden: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tst_goldendigests
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen \
		ORVIK_GOLDEN_DIGESTS=$(CURDIR)/tests/data/golden-digests.txt ./tst_goldendigests

# Brings the window's translations (translations/*.ts) up to date with the sources: a new
# text comes in unfinished, for a translator to fill in. See translations/translations.py.
translations: setup
	python3 translations/translations.py update

# Speed and memory figures; see bench/README.md. The offscreen platform needs no display.
bench: build
	$(call install_missing,$(BENCH_PACKAGES))
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench_render
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench_generate
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench_startup
	python3 bench/cpu_vs_floor.py --build $(BUILD_DIR)

# The direct FreeType path against Qt's path on every unit of UNICODE, face by face. A face's
# file by its name in tests/support/hostfaces.def, the one list of the host's font files.
host_face = $(shell sed -n 's/^HOST_FACE($(1), "[^"]*", "\([^"]*\)")$$/\1/p' tests/support/hostfaces.def)
NOTO_CJK := $(call host_face,notoSerifCjk)
UMING := $(call host_face,uming)
bench-check: build
	cd $(BUILD_DIR) && export QT_QPA_PLATFORM=offscreen && \
	./bench_directcheck --font-file $(NOTO_CJK) --font "Noto Serif CJK SC" && \
	FONTCONFIG_FILE=$(CURDIR)/bench/project-fonts.conf \
		./bench_directcheck --font-file $(NOTO_CJK) --font "Noto Serif CJK SC" && \
	./bench_directcheck --font-file $(NOTO_CJK) --font "Noto Serif CJK SC" --size 7.5 --cell 17x11 && \
	./bench_directcheck --font-file $(UMING) && \
	./bench_directcheck --font-file $(UMING) --bold && \
	./bench_directcheck --font-file $(call host_face,dejaVuSans) && \
	./bench_directcheck --font-file $(call host_face,dejaVuSansBold) --style Bold --cell 255x40 --size 30 && \
	./bench_directcheck --font-file $(call host_face,wenQuanYiZenHei)

# `make install` records what it wrote in INSTALL_RECORD (with DESTDIR), and `make uninstall`
# removes exactly that: see cmake/install.sh and cmake/uninstall.sh.
INSTALL_RECORD ?= $(BUILD_DIR)/installed-files.txt
install: build
	DESTDIR="$(DESTDIR)" sh cmake/install.sh "$(BUILD_DIR)" "$(PREFIX)" "$(INSTALL_RECORD)"

uninstall:
	@sh cmake/uninstall.sh "$(INSTALL_RECORD)"

# A Debian package of the same tree under /usr, written to $(BUILD_DIR).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

fuzz-build: setup
	$(call install_missing,$(FUZZ_PACKAGES))
	cmake -S . -B $(FUZZ_DIR) -DORVIK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# Every target to FUZZ_LONG_RUNS executions in all (10 million), FUZZ_WORKERS processes at a
# time on its corpus, one target after another; the rates and totals are printed, and a
# finding stops it (see fuzz/fuzz_long.sh). Takes about half an hour on 6 cores.
fuzz-long: fuzz-build
	bash fuzz/fuzz_long.sh $(FUZZ_DIR) $(CURDIR) $(FUZZ_LONG_RUNS) $(FUZZ_WORKERS) $(FUZZ_TARGETS)

# Each libFuzzer target for FUZZ_SECONDS under AddressSanitizer and UBSan, in a clang build
# of its own. New inputs go to $(FUZZ_DIR)/corpus/; the seeds in fuzz/corpus/ stay as they
# are. A finding stops the run and leaves its input as $(FUZZ_DIR)/crash-*.
fuzz: fuzz-build
	@set -e; for pair in $(FUZZ_TARGETS); do \
		target=$${pair%%:*}; seeds=$${pair#*:}; \
		mkdir -p $(FUZZ_DIR)/corpus/$$target; \
		echo "fuzz_$$target: $(FUZZ_SECONDS) s"; \
		(cd $(FUZZ_DIR) && ./fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			corpus/$$target $(CURDIR)/fuzz/corpus/$$seeds); \
	done

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
