/*
 * Answers equal texts with 100 at once and leaves all others to ComparedScoreAtLeast.
 */
#include "model/memory/MatchScore.h"

#include "model/memory/ComparedText.h"

int MatchScore(std::u16string_view source, std::u16string_view candidate)
{
    // A least of 0 rules no score out, which the dereference relies on.
    return *MatchScoreAtLeast(source, candidate, 0);
}

std::optional<int> MatchScoreAtLeast(std::u16string_view source, std::u16string_view candidate, int least)
{
    if (source == candidate)
        return 100;
    thread_local ComparedText a;
    thread_local ComparedText b;
    a.Assign(source);
    b.Assign(candidate);
    return ComparedScoreAtLeast(a, b, least);
}
