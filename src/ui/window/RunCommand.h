// Runs one command handler; an error that escapes it is shown in the error box, and the event
// loop goes on (Qt lets no exception cross it).
#pragma once

#include "ui/window/ErrorText.h"
#include "ui/window/Messages.h"

#include <exception>
#include <utility>

template <class Handler>
void RunCommand(QWidget* window, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowErrorBox(window, ErrorText(error));
    }
}
