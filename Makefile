# The two commands a newcomer needs (see README.md):
#   make run   - install what is missing, build, start the program
#   make test  - install what is missing, build, run every test headless
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build setup bench clean

setup:
	bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/jiantu && ./jiantu

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
