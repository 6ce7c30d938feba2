// The text the error box shows for an error that ended a command.
#pragma once

#include <QString>

#include <exception>

QString ErrorText(const std::exception& error);
