# Cuts dictation sentences (one per line) into the short phrases a teacher
# dictates, one per line, with the punctuation spoken as words; an empty line
# follows the last phrase of each sentence. A phrase ends at a punctuation mark
# or, in a longer stretch, after about four words, but never right after a word
# that leans on the next one (an article, a preposition, an auxiliary), and
# never so that fewer than three words are left for the next phrase.
BEGIN {
    split("à a au aux avec c'est dans de des du d'un d'une elle en est et il ils l'a la le " \
          "les leur leurs lui mais n'y ne on ont où par parce pas pour qu'il qu'elle qu'un que qui sa " \
          "s'est se ses son sont sur un une y était avait", leaning, " ")
    for (i in leaning)
        leans[leaning[i]] = 1
}
{
    text = $0
    sub(/\.$/, "\tpoint", text)
    gsub(/; /, "\tpoint virgule\n", text)
    gsub(/, /, "\tvirgule\n", text)
    stretches = split(text, stretch, "\n")
    for (s = 1; s <= stretches; ++s) {
        split(stretch[s], part, "\t")
        words = split(part[1], word, " ")
        phrase = ""
        count = 0
        for (i = 1; i <= words; ++i) {
            phrase = phrase (count ? " " : "") word[i]
            ++count
            left = words - i
            if (left == 0)
                print phrase " " part[2]
            else if (count >= 4 && left >= 3 && !(tolower(word[i]) in leans)) {
                print phrase
                phrase = ""
                count = 0
            }
        }
    }
    print ""
}
