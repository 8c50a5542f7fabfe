# Developer shortcuts; the README's two commands do the same from a fresh machine.
.PHONY: all build run test asan tsan bench clean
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
clean:
	rm -rf build
