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
  update_package_lists
  apt-get install -y -q -o DPkg::Lock::Timeout="$apt_lock_wait_seconds" $recommends "${missing[@]}"
}

# Another apt-get (an unattended upgrade, a second install-deps) may hold apt's locks for a while:
# this one waits for it rather than failing at once.
apt_lock_wait_seconds=900

# apt-get update takes the lists' lock without the wait DPkg::Lock::Timeout gives the install
# (apt 2.6 fails at once there), so it is tried again while that lock is the only reason.
update_package_lists() {
  local deadline=$((SECONDS + apt_lock_wait_seconds)) errors status told=
  errors=$(mktemp)
  while :; do
    status=0
    apt-get update -q -o DPkg::Lock::Timeout="$apt_lock_wait_seconds" 2>"$errors" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q '^E: Could not get lock' "$errors" ||
      [ "$SECONDS" -ge "$deadline" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$status"
    fi
    [ -n "$told" ] ||
      echo "$(basename "$0"): waiting for another apt-get to finish with the package lists" >&2
    told=yes
    sleep 5
  done
}
