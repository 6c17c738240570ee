# Turns a program's --help text into its manual page, so that the page's
# options are always those the program accepts. The first line ("usage: ...")
# becomes the SYNOPSIS, the text before the first option the DESCRIPTION, and
# every option with its explanation an entry of OPTIONS. An option is a line
# starting with two blanks and a dash; its explanation starts after two or
# more blanks on the same line, or on the more deeply indented lines below.
# Lines indented beyond the explanation (a table of values) keep their lines
# and blanks.
#
#   awk -v prog=NAME -v version=V -v date=D -v summary=TEXT -f help_to_man.awk
#
# The sections that --help does not hold are appended from a file of their own.

function roff(s) {
  gsub(/\\/, "\\e", s)
  gsub(/-/, "\\-", s)
  if (s ~ /^[.']/) s = "\\&" s
  return s
}

# "--steps N" -> bold option, italic argument.
function term(s,    n, parts, i, out) {
  n = split(s, parts, / +/)
  for (i = 1; i <= n; i++) {
    if (i > 1) out = out " "
    out = out (parts[i] ~ /^-/ ? "\\fB" : "\\fI") roff(parts[i]) "\\fR"
  }
  return out
}

function end_table() {
  if (table) print ".fi"
  table = 0
}

NR == 1 {
  sub(/^[Uu]sage: */, "")
  printf ".TH %s 1 \"%s\" \"%s %s\" \"User Commands\"\n", toupper(prog), date, prog, version
  print ".SH NAME"
  print roff(prog) " \\- " roff(summary)
  print ".SH SYNOPSIS"
  rest = $0
  sub(/^[^ ]+ */, "", rest)
  print ".B " roff(prog)
  if (rest != "") print roff(rest)
  print ".SH DESCRIPTION"
  next
}

/^  -/ {
  end_table()
  if (!options) print ".SH OPTIONS"
  options = 1
  paragraph = 0
  column = 0
  line = $0
  sub(/^ +/, "", line)
  explanation = ""
  if (match($0, /[^ ]  +[^ ]/)) {
    column = RSTART + RLENGTH - 2
    explanation = substr($0, column + 1)
    match(line, /[^ ]  +[^ ]/)
    line = substr(line, 1, RSTART)
  }
  print ".TP"
  print term(line)
  if (explanation != "") print roff(explanation)
  next
}

/^ *$/ {
  end_table()
  paragraph = NR > 2
  next
}

# Text after an empty line starts a new paragraph; otherwise it continues the
# description or the explanation of the option above.
{
  if (paragraph) print ".PP"
  paragraph = 0
  match($0, /^ */)
  indent = RLENGTH
  if (options && column == 0) column = indent
  if (options && indent > column) {
    if (!table) print ".nf"
    table = 1
    print roff(substr($0, column + 1))
    next
  }
  end_table()
  line = $0
  sub(/^ +/, "", line)
  print roff(line)
}

END { end_table() }
