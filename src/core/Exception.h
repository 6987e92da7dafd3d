#pragma once
// Root of the system's exceptions: a French message kept as QString.
#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception
{
public:
    Exception() = default;
    explicit Exception(const QString& AMessage);
    ~Exception() override;

    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& AMessage);
    const char* what() const noexcept override { return FUtf8.constData(); }
    // Name of the most derived class, as the original's class name.
    virtual const char* ClassName() const { return "Exception"; }

private:
    QString    FMessage;
    QByteArray FUtf8;
};

#define VW_EXCEPTION_CLASS(Name, Parent)                                  \
    class Name : public Parent                                            \
    {                                                                     \
    public:                                                               \
        using Parent::Parent;                                             \
        const char* ClassName() const override { return #Name; }          \
    }

// Ends an operation silently: callers that show errors do not show this one.
VW_EXCEPTION_CLASS(EAbort, Exception);
VW_EXCEPTION_CLASS(EConvertError, Exception);
VW_EXCEPTION_CLASS(EArgumentOutOfRangeException, Exception);
VW_EXCEPTION_CLASS(EListError, Exception);
VW_EXCEPTION_CLASS(EInvalidOperation, Exception);
VW_EXCEPTION_CLASS(EOutOfMemory, Exception);
VW_EXCEPTION_CLASS(EReadError, Exception);
VW_EXCEPTION_CLASS(EWriteError, Exception);
VW_EXCEPTION_CLASS(ERangeError, Exception);
VW_EXCEPTION_CLASS(EArgumentException, Exception);
VW_EXCEPTION_CLASS(ENotSupportedException, Exception);
VW_EXCEPTION_CLASS(EInvalidCast, Exception);    // an object is not of the class expected
VW_EXCEPTION_CLASS(EIntfCastError, Exception);  // an object lacks the interface expected

// Text of any exception for a trace or a message: the message of ours, what() of others.
QString TexteException(const std::exception& E);
