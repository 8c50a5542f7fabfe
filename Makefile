# Developer shortcuts; the README's two commands do the same from a fresh machine.
.PHONY: all build run test asan tsan bench screenshots clean
all: build
build:
	cmake --preset dev >/dev/null && cmake --build --preset dev
run:
	./run.sh
test:
	./test.sh
asan:
	cmake --preset asan >/dev/null && cmake --build --preset asan && ctest --preset asan
tsan:
	cmake --preset tsan >/dev/null && cmake --build --preset tsan && setarch $$(uname -m) -R ctest --preset tsan
bench:
	cmake --preset release >/dev/null && cmake --build --preset release
# Renders the widget kit's gallery (and later every screen) offscreen to build/screenshots/*.png.
screenshots:
	cmake --preset dev >/dev/null && cmake --build --preset dev -j4 --target tandrel_ui_tests
	mkdir -p build/screenshots
	TANDREL_SCREENSHOTS_DIR=$(CURDIR)/build/screenshots QT_QPA_PLATFORM=offscreen \
		build/dev/tests/tandrel_ui_tests --gtest_filter='*Screenshots*' --gtest_brief=1
	TANDREL_SCREENSHOTS_DIR=$(CURDIR)/build/screenshots QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1.25 \
		build/dev/tests/tandrel_ui_tests --gtest_filter='MainWindowPageScreenshots*' --gtest_brief=1
clean:
	rm -rf build
