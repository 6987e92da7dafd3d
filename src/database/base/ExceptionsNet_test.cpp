// The persisted-base exceptions: their texts by cause and their round trip between processes.
#include "database/base/ExceptionsNet.h"
#include <gtest/gtest.h>

namespace {

TEST(ExceptionsNet, AbandonmentTextsFollowTheCause)
{
    // One row of the table: the cause, the message of the result handed in (empty for no result at
    // all), then the title and message expected.
    struct Cas
    {
        TypeCauseAbandonLecture Cause;
        QString MessageResultat;
        QString Titre;
        QString Message;
    };
    const QString lecture = QStringLiteral("Lecture de la base impossible");
    const QString client = QStringLiteral("Consultation de la base client impossible !");
    // CausePreRenseignee appears twice because its outcome depends on the message: without one it
    // takes the general texts, with "déjà dit" it keeps that message and an empty title. The last
    // row brings "x" and expects it to be replaced.
    const Cas cas[] = {
        {TypeCauseAbandonLecture::ResterSilencieux, {}, {}, {}},
        {TypeCauseAbandonLecture::CausePreRenseignee, {}, lecture, QStringLiteral("Lecture de ce fichier de données impossible !")},
        {TypeCauseAbandonLecture::CausePreRenseignee, QStringLiteral("déjà dit"), {}, QStringLiteral("déjà dit")},
        {TypeCauseAbandonLecture::BaseClientNonConsultable, {}, client,
         QStringLiteral("Il vous manque le certificat \"Intervenant VOR\" pour lire des bases client !!!")},
        {TypeCauseAbandonLecture::ServiceWebRGPDInjoignable, {}, client, QStringLiteral("Service Web RGPD injoignable")},
        {TypeCauseAbandonLecture::ErreurInconnue, QStringLiteral("x"), lecture, QStringLiteral("Lecture de ce fichier de données impossible !")},
    };
    for (const Cas& c : cas) {
        // An empty text becomes a null result, so these rows also check that the constructor
        // accepts null and starts from an empty message.
        const RefPtr<IResultat> r = c.MessageResultat.isEmpty() ? RefPtr<IResultat>()
                                                                : RefPtr<IResultat>(NewObject<TErreur>(c.MessageResultat));
        const EExceptionAbandonLecture e(c.Cause, r.Get());
        // The cause's number is printed on failure to point to the row.
        EXPECT_EQ(e.FTitre, c.Titre) << int(c.Cause);
        EXPECT_EQ(e.Message(), c.Message) << int(c.Cause);
    }

    // No update command and consultation on: the title must name the consultation version and the
    // message must end with the link, the address appearing twice from a single argument.
    const EExceptionAbandonLectureVersionUlterieure lien(nullptr, QStringLiteral("https://exemple.fr/t"), false, true,
                                                         QStringLiteral("Produit"), QStringLiteral("2027.1"));
    EXPECT_EQ(lien.FTitre, QStringLiteral("Mettez à jour votre version de consultation de Produit !"));
    EXPECT_EQ(lien.Message(), QStringLiteral("Pour pouvoir ouvrir cette base, vous devez installer la dernière version de 2027.1"
                                             " (<a href=\"https://exemple.fr/t\">https://exemple.fr/t</a>)"));
    // The opposite choices: the update command is available, so the message ends with the menu
    // path and the empty address is not used. The version "9%d" must come through unchanged, which
    // would fail if the whole message were passed through Format.
    const EExceptionAbandonLectureVersionUlterieure menu(nullptr, {}, true, false, QStringLiteral("Produit"), QStringLiteral("9%d"));
    EXPECT_EQ(menu.FTitre, QStringLiteral("Mettez à jour Produit !"));
    EXPECT_EQ(menu.Message(), QStringLiteral("Pour pouvoir ouvrir cette base, vous devez installer la dernière version de 9%d"
                                             " (Assistance > Mise à jour...)"));
}

TEST(ExceptionsNet, EveryClassOfTheFamilyIsMadeAgainWithItsFields)
{
    const EExceptionAbandonLectureVersionUlterieure e(RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("cause"))).Get(),
                                                      QStringLiteral("https://exemple.fr"), true, true,
                                                      QStringLiteral("Produit"), QStringLiteral("2027.1"));
    // The decoder returns a pointer to the root class; the cast below succeeds only if the object
    // was made again as its exact class or a descendant of it.
    const std::unique_ptr<EExceptionSerialisable> lu = DecodeException(EncodeException(e));
    auto* v = dynamic_cast<EExceptionAbandonLectureVersionUlterieure*>(lu.get());
    // Stops the test here on a null pointer, since the lines below dereference it.
    ASSERT_TRUE(v);
    // Cause and title are streamed by the parent class and the other fields by the descendant, so
    // checking both shows that the two halves were read in step.
    EXPECT_EQ(v->FCause, TypeCauseAbandonLecture::VersionUlterieure);
    EXPECT_EQ(v->FTitre, e.FTitre);
    EXPECT_EQ(v->FURLSiteWeb, QStringLiteral("https://exemple.fr"));
    EXPECT_TRUE(v->FCommandeMAJ);
    EXPECT_TRUE(v->FEnConsult);
    EXPECT_EQ(v->FNomProduit, QStringLiteral("Produit"));
    EXPECT_EQ(v->FVersionLue, QStringLiteral("2027.1"));

    // the classes that servers raise but that were not declared before
    const EExceptionLectureCommandesSurConversion conversion(QStringLiteral("commandes"));
    const EExceptionSerialisationArticle article(QStringLiteral("article"));
    const EExceptionArretClientNecessaire arret(QStringLiteral("arrêt"));
    const EExceptionAbandonPourRecuperationBackup backup(QStringLiteral("base.bak"),
                                                         RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("b"))).Get());
    // Goes through pointers to the common base, so that one loop can compare class name and
    // message for classes with different constructors.
    for (const EExceptionNet* x : std::initializer_list<const EExceptionNet*>{&conversion, &article, &arret, &backup}) {
        const std::unique_ptr<EExceptionSerialisable> y = DecodeException(EncodeException(*x));
        // Compares the characters of the names, not the addresses of the two strings.
        EXPECT_STREQ(y->ClassName(), x->ClassName());
        EXPECT_EQ(y->Message(), x->Message());
        EXPECT_TRUE(dynamic_cast<EExceptionNet*>(y.get()));
    }
    // Checked on the original object: the interface is a second base beside EExceptionNet, which
    // lets a receiver recognise a required stop without knowing the concrete class.
    EXPECT_TRUE(dynamic_cast<const IArretCommunicationNecessaire*>(&arret));
    // The loop above compares only what the classes share, so the backup's file name, a field of
    // its own class, gets a round trip of its own.
    const std::unique_ptr<EExceptionSerialisable> b = DecodeException(EncodeException(backup));
    EXPECT_EQ(dynamic_cast<EExceptionAbandonPourRecuperationBackup*>(b.get())->FNomFichierBackup, QStringLiteral("base.bak"));
}

} // namespace
