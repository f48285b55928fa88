# The two commands a newcomer needs (see README.md):
#   make run   - install what is missing, build, start the program
#   make test  - install what is missing, build, run every test headless
#   make package - build the Debian package build/jiantu_<version>_<arch>.deb
#                  (scripts/package-check.sh also installs it into a scratch root and starts it)
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test build setup bench clean package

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
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	bash bench/run.sh $(BUILD)

# Only the program and its content are built for the package, not the tests.
package: setup
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS) --target jiantu
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
