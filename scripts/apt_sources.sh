# shellcheck shell=bash
# Sourced by the scripts that need Debian's archive as this machine's apt reaches it: a local
# mirror or a proxy works for them as it does for apt.

# The file that lists Debian's sources: a Debian 12 image keeps them in debian.sources,
# debootstrap in sources.list.
debian_sources_file() {
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    echo /etc/apt/sources.list.d/debian.sources
  else
    echo /etc/apt/sources.list
  fi
}

# The first address of the archive that apt takes SUITE's binary packages from, as the list
# (debian_sources_file's unless named) gives it.
debian_mirror() {
  local suite=$1 file=${2:-$(debian_sources_file)}
  case "$file" in
    *.sources)
      # Paragraphs of "Field: value" lines, a blank line between them.
      awk -v suite="$suite" '
        function done() {
          if (!found && index(" " types " ", " deb ") && index(" " suites " ", " " suite " ") &&
              split(uris, each, " ") > 0) {
            print each[1]
            found = 1
          }
          types = suites = uris = ""
        }
        found { exit }
        /^[ \t]*$/ { done(); next }
        /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
        /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
        /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
        END { done() }' "$file"
      ;;
    *)
      # deb [options] URI SUITE COMPONENT...
      awk -v suite="$suite" '
        $1 == "deb" {
          i = 2
          if ($2 ~ /^\[/) {
            while (i < NF && $i !~ /\]$/) i++
            i++
          }
          if ($(i + 1) == suite) { print $i; exit }
        }' "$file"
      ;;
  esac
}

# apt's own proxy, for the programs that fetch beside it (debootstrap's wget), unless one is set.
export_apt_proxy() {
  local apt_proxy=
  eval "$(apt-config shell apt_proxy Acquire::http::Proxy)"
  if [ -n "$apt_proxy" ] && [ -z "${http_proxy:-}" ]; then
    export http_proxy=$apt_proxy
  fi
}
