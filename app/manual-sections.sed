# help2man makes a subsection of each "Heading:" of the help that it does not
# know; in the manual page each is a section of its own, named in capitals.
s/^\.SS "\(.*\):"$/.SH "\U\1"/
