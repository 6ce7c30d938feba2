// How a change of a text came about, which decides how it joins the history.
#pragma once

// Typing merges with the typing just before it into one step of the history; each of the others
// is a step of its own.
enum class EditKind { Typing, Paste, Revert, Correction, Recovery, Replace };
