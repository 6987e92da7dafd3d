// Arbitrary bytes as a base file, read through the formatter list: the whole read (header,
// items, commands replayed), the map of the file (framed batches checked, torn tails and damage
// told apart) and its rewriting, the version read alone, and
// a whole persisted base received as a stream.
// Nothing may crash, hang or leak; a bad input ends in an exception or a negative answer.
#include "OptionsFuzzer.h"
#include "database/base/FichierNetBaseEssai_testsupport.h"
#include "database/base/NetBaseTransEssai_testsupport.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    std::unique_ptr<TNetBaseFichierEssai, FreeObjectDeleter> base(NewObject<TNetBaseFichierEssai>());
    base->AjouterDonnee(QStringLiteral("ALPHA"));
    base->AjouterDonnee(QStringLiteral("BETA"));
    std::unique_ptr<TFichierNetBase, FreeObjectDeleter> fichier(CreerFichierEssai(base.get(), QStringLiteral("fuzz.base")));
    auto* flux = NewObject<TBytesStream>(octets);
    fichier->SetFichierReseau(NewObject<TFichierReseau>(flux, true));
    try {
        fichier->Lire(0, nullptr, nullptr);
    } catch (const std::exception&) {
    }
    TypeClasseNetFormatter classe = nullptr;
    TypeVersion version;
    TypeProduitVelloriaWorks produit{};
    RefPtr<IGestionSecretChiffrementSymetrique> gestion;
    base->Liste->LireVersion(0, fichier->GetFichierReseau()->GetFormateur(), QStringLiteral(".base"), classe, version, produit,
                             gestion);
    try {
        std::unique_ptr<TNetDatabaseFormatter, FreeObjectDeleter> f(static_cast<TNetDatabaseFormatter*>(
            ClasseFormatterEssai().CreerSur(fichier->GetFichierReseau()->GetFormateur(), nullptr)));
        // as over a file: a block that does not check is a torn tail or damage
        f->SetFinAvecLeFlux(true);
        std::unique_ptr<TSqueletteNetFichier, FreeObjectDeleter> s(f->ConstruireSquelette(nullptr));
        TBytesStream copie;
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> d(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &copie, false));
        f->EcrireDepuisSquelette(s.get(), d.get(), {QStringLiteral("BETA")}, {});
    } catch (const std::exception&) {
    }
    // the same bytes as a whole base sent by a server
    static const RefPtr<TInstanciateurTransEssai> instanciateur(NewObject<TInstanciateurTransEssai>());
    TBaseTransInstanciee recue(instanciateur.Get());
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> source(
        NewObject<TBinaryFormatter>(QStringConverter::Utf8, NewObject<TBytesStream>(octets), true));
    try {
        RefPtr<IResultat> r;
        recue.Base()->LireBaseDepuisStream(r, source.get(), nullptr, nullptr, 0);
    } catch (const std::exception&) {
    }
    return 0;
}
