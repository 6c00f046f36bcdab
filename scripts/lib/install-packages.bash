# Sourced by the install-deps scripts: install_packages [--with-recommends] PACKAGE... installs,
# as root, those of the Debian packages that are not installed yet, and skips the package manager
# entirely when everything is already there.

install_packages() {
  local recommends=--no-install-recommends
  if [ "${1:-}" = --with-recommends ]; then
    recommends=
    shift
  fi
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  if [ "$(id -u)" -ne 0 ]; then
    echo "$(basename "$0"): missing packages (${missing[*]}); run as root or install them." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q $recommends "${missing[@]}"
}
