// Address texts typed by users, read into recipient lists: never a crash, every address found is
// well formed, the raising form raises exactly when the other refuses, and a mail to the
// recipients found, its subject the same text, is written without a line break of the text's
// own. The same text as an attachment name folds to plain ASCII without a forbidden character.
#include "OptionsFuzzer.h"
#include "core/Exception.h"
#include "core/text/UtilitairesChaines.h"
#include "mail/CourrierHtml.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    // the first line, when there are several, is the display name
    const qsizetype saut = texte.indexOf(u'\n');
    const QString nom = saut < 0 ? QString() : texte.left(saut);
    const QString adresses = saut < 0 ? texte : texte.mid(saut + 1);
    TypeNomsEtAdressesEMail noms;
    const bool correct = TCourrierHtml::TryConstruireNomsEtAdressesEMail(nom, QString(), adresses, noms);
    if (!correct && !noms.empty()) std::abort();
    for (const auto& n : noms)
        if (!TOutilsAdresseMail::EstCorrectementFormee(n.Adresse)) std::abort();
    bool leve = false;
    try {
        TCourrierHtml::ConstruireNomsEtAdressesEMail(nom, QString(), adresses);
    } catch (const Exception&) {
        leve = true;
    }
    if (leve == correct) std::abort();

    TCourrierHtml courrier(QStringLiteral("SEP"));
    courrier.AjouterDestinatairesDeGenre(noms, TypeGenreDestinataireEMail::gdeDirect);
    courrier.SetObjet(texte);
    try {
        courrier.SetContenuHtml(texte);
    } catch (const Exception&) {
        // a lone surrogate has no character to replace
        courrier.SetContenuHtml(QString());
    }
    TypeInfoExpediteurSmtp expediteur;
    expediteur.NomEtAdresse = TypeNomEtAdresseEMail::Create(nom, QStringLiteral("a@b.fr"));
    try {
        const QString message = courrier.EntetesEtContenu(expediteur);
        for (const QChar c : message)
            if (c.unicode() >= 128) std::abort();
    } catch (const Exception&) {
        if (courrier.ChampAvecCaractereDeControle().isEmpty()) std::abort();
    }

    for (const QChar c : NettoyerNomFichierAscii(texte))
        if (c.unicode() < 32 || c.unicode() >= 127 || QStringView(u"?*,\"~/\\<>:| ").contains(c)) std::abort();
    return 0;
}
