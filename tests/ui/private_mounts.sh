# Runs the calling script again in a mount namespace of its own, where the
# FUSE mounts it makes stay: any other program on the machine that lists the
# mounts would otherwise wait on one that never answers. Sourced; call
#   enter_private_mounts "$0" "$@"
# first thing. Exits 77 (skipped) where FUSE or a private namespace is missing.
enter_private_mounts() {
  [ -e /dev/fuse ] || { echo "SKIP: /dev/fuse is missing"; exit 77; }
  [ -n "${QUAVERON_PRIVATE_MOUNTS:-}" ] && return 0
  unshare --mount --propagation private true 2>/dev/null ||
    { echo "SKIP: no private mount namespace can be made here"; exit 77; }
  QUAVERON_PRIVATE_MOUNTS=1 exec unshare --mount --propagation private "$@"
}
