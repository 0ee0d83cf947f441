# Reads what armsim prints, standard output and standard error merged, and
# shows the operator's cues apart from failures. A grapple search puts its
# alignment figures on the status line every frame the end effector is near
# a point: that is guidance while approaching, not a fault, so a run of such
# updates becomes one line marked "cue", with the first and last figures and
# a count. Other status-line updates of one kind in a row (the same text but
# for its figures) are collapsed alike and marked "status". Warnings and
# errors keep a line each, marked as such; progress reports are dropped;
# every other line passes through.

BEGIN { figure = "[-+]?[0-9]+(\\.[0-9]+)?" }

function kindOf(text) {
  gsub(figure, "#", text)
  return text
}

# The first text with its one figure shown as "first .. last"; texts of
# several figures are shown whole, first and last.
function figureRange(first, last,   lastFigure) {
  if (kindOf(first) ~ /#.*#/) return first " .. " last
  match(last, figure)
  lastFigure = substr(last, RSTART, RLENGTH)
  match(first, figure)
  return substr(first, 1, RSTART + RLENGTH - 1) " .. " lastFigure substr(first, RSTART + RLENGTH)
}

function flushStatus(   times, shown) {
  if (count == 0) return
  times = count == 1 ? "t=" firstTime : "t=" firstTime ".." lastTime
  shown = count == 1 ? firstText : figureRange(firstText, lastText) " (" count " updates)"
  printf "  %-16s %-7s %s\n", times, (firstText ~ /^Unable to grapple: / ? "cue" : "status"), shown
  count = 0
}

/^\[t=[0-9.]+\] / {
  match($0, /^\[t=[0-9.]+\] /)
  time = substr($0, 4, RLENGTH - 5)
  text = substr($0, RLENGTH + 1)
  if (count > 0 && kindOf(text) != kindOf(firstText)) flushStatus()
  if (count++ == 0) {
    firstTime = time
    firstText = text
  }
  lastTime = time
  lastText = text
  next
}

/^armsim: t = / { next }

{ flushStatus() }

/^warning: / {
  printf "  %-16s %-7s %s\n", "", "WARNING", substr($0, 10)
  next
}

/^armsim: / {
  printf "  %-16s %-7s %s\n", "", "ERROR", substr($0, 9)
  next
}

{ print "  " $0 }

END { flushStatus() }
