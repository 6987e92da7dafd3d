#pragma once
// The exception of cipher failures. Wrong keys, damaged data and bad padding all give the same
// plain text, so that a caller learns nothing about which one it was.
#include "core/Exception.h"
#include "core/ResourceString.h"

// "Échec de l'opération de chiffrement"
VW_RESOURCESTRING_EXTERNE(SEchecOperationChiffrement);

class EExceptionChiffrement : public Exception
{
public:
    using Exception::Exception;
    // The plain form: "Échec de l'opération de chiffrement".
    EExceptionChiffrement();
    const char* ClassName() const override { return "EExceptionChiffrement"; }
};

// A new plain EExceptionChiffrement; the caller raises it.
EExceptionChiffrement ExceptionEchecChiffrement();
