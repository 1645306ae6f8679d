# shellcheck shell=bash
# The steps that ./run and ./check share. Sourced, with $root set to the project's folder.
: "${root:?}"

# Installs what packages.txt lists and this machine lacks.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: install the equivalents of packages.txt yourself." >&2
        return
    fi

    local wanted missing sudo=()
    mapfile -t wanted < <(awk '{ sub(/#.*/, "") } NF { print $1 }' "$root/packages.txt")
    mapfile -t missing < <(printf '%s\n' "${wanted[@]}" | grep -vxFf <(
        dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null | sed -n 's/^installed //p'))
    ((${#missing[@]})) || return 0

    ((EUID == 0)) || sudo=(sudo)
    echo "Installing missing packages${sudo[*]:+ with sudo}: ${missing[*]}" >&2
    # One unreachable source should not stop an installation that the others can serve.
    "${sudo[@]}" apt-get update >&2 || true
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# configure PRESET
configure() {
    cmake -S "$root" --preset "$1" --log-level=WARNING >/dev/null
}

# build PRESET [TARGET]: says nothing when all is up to date.
build() {
    local folder=$root/build/$1
    [[ $folder/build.ninja -nt $root/CMakePresets.json ]] || configure "$1"
    cmake --build "$folder" --target "${2:-all}" |
        sed -u '/Re-checking globbed directories/d; /^ninja: no work to do/d' >&2
}
