# Sourced by the scripts that need a secret of the installation. The lookup is
# the program's own (src/startup/impostazioni_installazione.h): the environment
# variable, then the key of section [sicurezza] in
# ${XDG_CONFIG_HOME:-~/.config}/velmora/impostazioni.ini when no one but its
# owner may read or write it, then the built-in default. The file is read as
# the program's INI reader reads it: blanks around a value dropped, "..."
# quoting, backslash escapes, ";" starting a comment, and "," making a list
# (which is no text, so the default applies).

# impostazione_installazione <variable> <key> <default>: prints the value.
impostazione_installazione() {
  local variable=$1 key=$2 default=$3
  if [ -n "${!variable:-}" ]; then
    printf '%s' "${!variable}"
    return
  fi
  local file="${XDG_CONFIG_HOME:-$HOME/.config}/velmora/impostazioni.ini" value=""
  if [ -f "$file" ] && [ $(( 8#$(stat -c %a "$file") & 8#077 )) -eq 0 ]; then
    value=$(awk -v key="$key" '
      function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t\r]+$/, "", s); return s }
      function parse(v,   out, i, n, c, quoted, blanks) {
        out = ""; quoted = 0; blanks = ""; n = length(v)
        for (i = 1; i <= n; i++) {
          c = substr(v, i, 1)
          if (c == "\\" && i < n) {
            c = substr(v, ++i, 1)
            if (c == "n") c = "\n"; else if (c == "t") c = "\t"; else if (c == "r") c = "\r"
            out = out blanks c; blanks = ""; continue
          }
          if (c == "\"") { quoted = !quoted; out = out blanks; blanks = ""; continue }
          if (!quoted && c == ";") break
          if (!quoted && c == ",") return ""
          if (!quoted && (c == " " || c == "\t")) { if (out != "") blanks = blanks c; continue }
          out = out blanks c; blanks = ""
        }
        return out
      }
      /^[ \t]*[;#]/ { next }
      /^[ \t]*\[/ { in_section = (trim($0) == "[sicurezza]"); next }
      in_section {
        eq = index($0, "="); if (eq == 0) next
        if (trim(substr($0, 1, eq - 1)) == key) { value = parse(trim(substr($0, eq + 1))); found = 1 }
      }
      END { if (found) printf "%s", value }' "$file")
  fi
  printf '%s' "${value:-$default}"
}

# The root password of the local server.
password_amministratore_locale() {
  impostazione_installazione VX_PASSWORD_AMMINISTRATORE_LOCALE password_amministratore_locale plumbtide
}
