#pragma once
// Failed assertions of a developer build: one replaceable handler, which receives the message,
// the source file and line, and the address of the failing call (one per assertion site). The
// default one is Qt's, which ends the process.
#include <QString>
#include <QtGlobal>
#include <cstdint>

using TGestionnaireAssertion = void (*)(const QString& AMessage, const char* AFichier, int32_t ALigne, quintptr AAdresse);
// Returns the previous handler; nullptr restores the default one.
TGestionnaireAssertion DefinirGestionnaireAssertion(TGestionnaireAssertion AGestionnaire);
TGestionnaireAssertion GestionnaireAssertion();
// The default handler.
void EchecAssertionStandard(const QString& AMessage, const char* AFichier, int32_t ALigne, quintptr AAdresse);
// The address is the caller's.
[[gnu::noinline]] void EchecAssertion(const QString& AMessage, const char* AFichier, int32_t ALigne);
void EchecAssertionA(const QString& AMessage, const char* AFichier, int32_t ALigne, quintptr AAdresse);

#ifdef QT_NO_DEBUG
#define VW_ASSERT(ACondition, AMessage) ((void)0)
#else
#define VW_ASSERT(ACondition, AMessage)                                    \
    do {                                                                   \
        if (!(ACondition)) EchecAssertion((AMessage), __FILE__, __LINE__); \
    } while (0)
#endif
