/*
 * Sends failed assertions to one replaceable handler, held in an atomic so that it can be swapped
 * while other threads report.
 */
#include "core/Assertions.h"
#include <atomic>

namespace {
std::atomic<TGestionnaireAssertion> GGestionnaireAssertion{&EchecAssertionStandard};
} // namespace

void EchecAssertionStandard(const QString& AMessage, const char* AFichier, int32_t ALigne, quintptr)
{
    qt_assert_x("VW_ASSERT", qUtf8Printable(AMessage), AFichier, ALigne);
}

TGestionnaireAssertion DefinirGestionnaireAssertion(TGestionnaireAssertion AGestionnaire)
{
    // Null reinstates the standard handler, so the stored pointer can be called unchecked.
    return GGestionnaireAssertion.exchange(AGestionnaire ? AGestionnaire : &EchecAssertionStandard);
}

TGestionnaireAssertion GestionnaireAssertion()
{
    return GGestionnaireAssertion.load();
}

void EchecAssertion(const QString& AMessage, const char* AFichier, int32_t ALigne)
{
    // Taken here, the return address points into the code that called EchecAssertion.
    EchecAssertionA(AMessage, AFichier, ALigne, quintptr(__builtin_return_address(0)));
}

void EchecAssertionA(const QString& AMessage, const char* AFichier, int32_t ALigne, quintptr AAdresse)
{
    GGestionnaireAssertion.load()(AMessage, AFichier, ALigne, AAdresse);
}
