# What scripts/package and scripts/package-windows write beside the packages they make: the
# source archive and the checksums. Source it after scripts/lib/setup.sh.

# source_archive DIR VERSION: writes DIR/tarvelo-VERSION-source.tar.gz, the tree of the tag
# that HEAD carries (HEAD's own tree when it carries none) under tarvelo-VERSION/, and prints
# its path. git archive gives it the commit's time and records the commit in its header.
source_archive() {
  local dir="$1" version="$2" tree=HEAD tag
  tag="$(git -C "$TARVELO_ROOT" describe --tags --exact-match HEAD 2>/dev/null || true)"
  [ -z "$tag" ] || tree="$tag"
  local archive="$dir/tarvelo-$version-source.tar.gz"
  git -C "$TARVELO_ROOT" archive --format=tar.gz --prefix="tarvelo-$version/" -o "$archive" "$tree"
  echo "source archive: $(basename "$archive"), the tree of ${tag:-HEAD} ($(git -C "$TARVELO_ROOT" rev-parse --short "$tree^{commit}"))" >&2
  realpath "$archive"
}

# checksums DIR FILE...: writes DIR/SHA256SUMS over the files (in DIR), in name order, in the
# form `sha256sum -c SHA256SUMS` reads.
checksums() {
  local dir="$1"
  shift
  (cd "$dir" && printf '%s\n' "$@" | LC_ALL=C sort | xargs -d '\n' sha256sum -- >SHA256SUMS)
}
