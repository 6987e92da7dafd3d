// The classes the program reads by name are known from its start, in a process that has read
// and written nothing before.
#include "application/DeclarationClasses.h"
#include "core/MetaInfo.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Exits with the number of names the registry does not know as classes, after listing them.
[[noreturn]] void VerifierNomsEtSortir()
{
    DeclarerClassesLuesParNom();
    const char* const noms[] = {
        "EExceptionSerialisable", "EResultat", "TErreur",                                    // results
        "TParametreBooleen", "TParametreInteger", "TParametreString", "TParametreDateTime",   // parameters
        "TParametreIntegerDynArray", "TArrayOfString",                                       // arrays
        "TProxyGeneriqueServiceInvocable", "TSerialisateurParametreString",                  // invocation
        "TSerialisateurParametreRecord", "TSerialisateurParametreCallback",
        "TSerialisateurFabriqueProgression", "ERoutageImpossible", "EInterruptionAttenteReponse",
        "TChiffreurAESSerialisable",                                                         // ciphers
    };
    int inconnus = 0;
    for (const char* nom : noms) {
        TVerrouMetaInfo verrou;
        if (!Interroger<IMetaInfoClasse>(TSingletonMetaInfo::GetMetaInfoParNom(QString::fromLatin1(nom)))) {
            std::fprintf(stderr, "inconnu : %s\n", nom);
            ++inconnus;
        }
    }
    std::fflush(stderr);
    std::_Exit(inconnus);
}

} // namespace

TEST(DeclarationClasses, ConnuesDesLeDemarrageDUnProcessusNeuf)
{
    // "threadsafe" starts this program anew and runs only this test up to the statement
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(VerifierNomsEtSortir(), ::testing::ExitedWithCode(0), "");
}
