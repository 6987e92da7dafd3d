#pragma once
// What an action raises, as one comparable text.
#include <functional>
#include <string>

// "<class name>: <message>" of the exception AAction raises, "(rien)" when it raises none.
// Exceptions that are not ours pass through.
std::string MessageDe(const std::function<void()>& AAction);
