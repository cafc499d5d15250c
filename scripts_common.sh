# Shared by run.sh and test.sh: install what is missing, then configure and build.
PACKAGES="qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-svg-dev libqt6sql6-sqlite libzip-dev pkgconf cmake ninja-build g++ libgtest-dev libbenchmark-dev libsqlite3-dev xvfb xauth fonts-wqy-microhei fonts-liberation2 qt6-translations-l10n"

# install_missing [EXTRA_PACKAGE...]: the packages above plus any named.
install_missing() {
    local missing=""
    for p in $PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    if [ -n "$missing" ]; then
        echo "Installing:$missing"
        if [ "$(id -u)" -ne 0 ]; then
            echo "Packages are missing and this is not root: run as root or install them:$missing" >&2
            exit 1
        fi
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
    fi
}

# build DIR TYPE [TARGET...]: everything when no target is named.
build() {
    local dir="$1" type="$2"
    shift 2
    # Qt's moc step can miss a header added since the last build of this folder; when the set of
    # source files has changed, let it start afresh.
    local sources
    sources="$(cd "$ROOT" && find . -path ./build\* -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sort | md5sum)"
    if [ -f "$dir/.source-list" ] && [ "$(cat "$dir/.source-list")" != "$sources" ]; then
        rm -rf "$dir"/*/*_autogen "$dir"/tests/*/*_autogen
    fi
    # A compiler cache, where the machine has one, lets several checkouts share their objects.
    local launcher=()
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR="$ROOT"
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build "$dir" --parallel --target "$@"
    else
        cmake --build "$dir" --parallel
    fi
    echo "$sources" > "$dir/.source-list"
}
