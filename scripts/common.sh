# Shared by ./run and ./test, which source it from the project's root.

install_missing_packages() {
  local wanted installed missing sudo=()
  wanted=$(grep -Ev '^(#|$)' packages.txt | sort)
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian: make sure the equivalents of packages.txt are installed." >&2
    return
  fi
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
  mapfile -t missing < <(comm -23 <(echo "$wanted") <(echo "$installed"))
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build_folder PRESET
build_folder() {
  if [[ $1 == default ]]; then echo build; else echo "build-$1"; fi
}

# build PRESET [TARGET...]
build() {
  local preset=$1 folder
  folder=$(build_folder "$preset")
  shift
  [[ -f $folder/build.ninja ]] || cmake --preset "$preset"
  cmake --build "$folder" ${1:+--target "$@"}
}
