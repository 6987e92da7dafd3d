/*
 * Runs an action and turns the exception it raises into text a test can compare.
 */
#include "testing/MessageException.h"
#include "core/Exception.h"

std::string MessageDe(const std::function<void()>& AAction)
{
    try {
        AAction();
    } catch (const Exception& e) {
        return e.ClassName() + std::string(": ") + e.Message().toStdString();
    }
    return "(rien)";
}
