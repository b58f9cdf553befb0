# Sourced by the set-up commands: installs missing Debian packages as root or
# with sudo, otherwise names the one apt-get line that is needed.
keldrin_need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Es fehlen Pakete. Bitte einmal ausführen:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}
KELDRIN_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libncurses-dev libisal-dev)
# cpack -G DEB: dpkg-shlibdeps of dpkg-dev, which asks file and objdump (binutils).
KELDRIN_PACKAGE_PACKAGES=(dpkg-dev file binutils)
KELDRIN_TEST_PACKAGES=(libgtest-dev libvterm-dev zlib1g-dev tmux zip unzip arj lhasa
  "${KELDRIN_PACKAGE_PACKAGES[@]}" groff-base)
# CI checks the package with lintian (scripts/package and the package test).
KELDRIN_CI_PACKAGES=(lintian)
KELDRIN_CLANG_PACKAGES=(clang libclang-rt-14-dev)
KELDRIN_LINT_PACKAGES=(clang-format clang-tidy)
KELDRIN_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
