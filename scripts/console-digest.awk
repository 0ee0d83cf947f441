# Reads what `armsim run --quiet-status` prints, standard output and standard
# error merged, and shows the operator's cues apart from failures. armsim has
# already collapsed each run of status-line updates of one kind into one
# line; a run of the grapple search's alignment figures is guidance while the
# end effector approaches, not a fault, so it is marked "cue", every other
# status line "status". Warnings and errors keep a line each, marked as such;
# progress reports are dropped; every other line passes through.

function show(times, mark, text) { printf "  %-16s %-7s %s\n", times, mark, text }

/^\[t=[0-9.]+\] / {
  match($0, /^\[t=[0-9.]+\] /)
  text = substr($0, RLENGTH + 1)
  show(substr($0, 2, RLENGTH - 3), text ~ /^Unable to grapple: / ? "cue" : "status", text)
  next
}

/^armsim: t = / { next }

/^warning: / {
  show("", "WARNING", substr($0, 10))
  next
}

/^armsim: / {
  show("", "ERROR", substr($0, 9))
  next
}

{ print "  " $0 }
