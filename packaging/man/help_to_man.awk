# Turns a program's --help text into its manual page, so that the page's
# options are always those the program accepts. The first line ("usage: ...")
# becomes the SYNOPSIS, the text before the first option the DESCRIPTION, and
# every option with its explanation an entry of OPTIONS. An option is a line
# starting with two blanks and a dash; its explanation starts after two or
# more blanks on the same line, or on the more deeply indented lines below.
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
  if (!options) print ".SH OPTIONS"
  options = 1
  paragraph = 0
  line = $0
  sub(/^ +/, "", line)
  explanation = ""
  if (match(line, /[^ ]  +[^ ]/)) {
    explanation = substr(line, RSTART + 1)
    sub(/^ +/, "", explanation)
    line = substr(line, 1, RSTART)
  }
  print ".TP"
  print term(line)
  if (explanation != "") print roff(explanation)
  next
}

/^ *$/ {
  paragraph = NR > 2
  next
}

# Text after an empty line starts a new paragraph; otherwise it continues the
# description or the explanation of the option above.
{
  if (paragraph) print ".PP"
  paragraph = 0
  line = $0
  sub(/^ +/, "", line)
  print roff(line)
}
