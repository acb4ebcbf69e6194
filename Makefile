# Two commands do all the set-up: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

# Debian packages the build, the program and the tests need.
PACKAGES := cmake make g++ pkg-config qtbase5-dev qtbase5-dev-tools libfreetype-dev libfontconfig-dev \
	fonts-arphic-uming fonts-noto-cjk fonts-dejavu-core fonts-wqy-zenhei \
	xvfb xdotool x11-utils python3 python3-xlib

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: all setup build run test bench bench-check clean

all: build

setup:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing missing packages:" $$missing; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
		echo "orvik-font: no display found (DISPLAY is not set); start it from a desktop session, or use build/orvik-font-cli."; \
		exit 1; \
	fi
	./$(BUILD_DIR)/orvik-font

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Speed and memory figures; see README.md. The offscreen platform needs no display.
bench: build
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench_render
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench_generate
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench_startup
	python3 bench/cpu_vs_floor.py --build $(BUILD_DIR)

# The direct FreeType path against Qt's path on every unit of UNICODE, face by face.
NOTO_CJK := /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc
UMING := /usr/share/fonts/truetype/arphic/uming.ttc
DEJAVU := /usr/share/fonts/truetype/dejavu
bench-check: build
	cd $(BUILD_DIR) && export QT_QPA_PLATFORM=offscreen && \
	./bench_directcheck --font-file $(NOTO_CJK) --font "Noto Serif CJK SC" && \
	./bench_directcheck --font-file $(NOTO_CJK) --font "Noto Serif CJK SC" --size 7.5 --cell 17x11 && \
	./bench_directcheck --font-file $(UMING) && \
	./bench_directcheck --font-file $(UMING) --bold && \
	./bench_directcheck --font-file $(DEJAVU)/DejaVuSans.ttf && \
	./bench_directcheck --font-file $(DEJAVU)/DejaVuSans-Bold.ttf --style Bold --cell 255x40 --size 30 && \
	./bench_directcheck --font-file /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

clean:
	rm -rf $(BUILD_DIR)
