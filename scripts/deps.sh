# Shared by scripts/play and scripts/test: makes sure the Debian packages the build needs are there.
# When run as root it installs what is missing with apt-get; otherwise it prints the one line to run.

PODSTORM_BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  libbox2d-dev libsqlite3-dev libpugixml-dev libcairo2-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)
PODSTORM_TEST_PACKAGES=(xvfb xauth xdotool)

podstorm_ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq || true
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    return 1
  fi
}

podstorm_jobs() {
  nproc 2>/dev/null || echo 2
}
