# Sourced by every script that runs Wine (through tools/wine-session.sh, or
# itself). Wine maps file names between Unix
# and Windows through the character set of the locale; in the C locale (a
# clean root, a container, a minimal install: no LANG) that is ASCII, and a
# folder named in any other script cannot be reached. When the locale's
# character set is not UTF-8, this exports LC_ALL as a UTF-8 locale: C.UTF-8,
# which Debian's C library has built in, or else the first UTF-8 locale
# installed. A UTF-8 locale the user chose stays as it is.
if [[ "$(locale charmap 2>/dev/null)" != "UTF-8" ]]; then
  fretlore_utf8_locale=
  for candidate in C.UTF-8 $(locale -a 2>/dev/null | grep -i 'utf-\?8$'); do
    if [[ "$(LC_ALL=$candidate locale charmap 2>/dev/null)" == "UTF-8" ]]; then
      fretlore_utf8_locale=$candidate
      break
    fi
  done
  if [[ -z "$fretlore_utf8_locale" ]]; then
    echo "$(basename "$0"): no UTF-8 locale here, and Wine needs one for file names beyond ASCII" >&2
    exit 1
  fi
  export LC_ALL=$fretlore_utf8_locale
  unset fretlore_utf8_locale
fi
