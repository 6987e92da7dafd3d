// The hosting statistics' lines: the pattern by the file's extension (exact case) and the mode,
// files without elements left out, nothing at all for five empty files.
#include "console/dataservers/FicheGenerationFichiersHebergement.h"

#include <gtest/gtest.h>

// LibelleLigne is checked on its own first, then MessageStatistiques, which builds its text from
// those patterns. The expected patterns keep %d and %s because LibelleLigne returns them unfilled;
// the count and the file name appear only in the full message.
TEST(FrameMessageStatsHebergement, PatternsAndMessage)
{
    struct Cas
    {
        const char* fichier;
        uint8_t mode;
        const char* attendu;
    };
    const Cas cas[] = {
        {"lycee.HPhotos", 0, "- %d photos générées (fichier %s)"},
        {"lycee.HPhotos", 1, "- %d photos récupérées (fichier %s)"},
        {"lycee.HCourriers", 0, "- %d courriers archivés générés (fichier %s)"},
        {"lycee.HDocJoints", 1, "- %d documents joints récupérés (fichier %s)"},
        {"lycee.HDocJointEtablissement", 0, "- %d documents joints établissement générés (fichier %s)"},
        {"a.b.HDocJointEleve", 0, "- %d documents joints élève générés (fichier %s)"},
        {"lycee.hphotos", 0, "- %d éléments inconnus (fichier %s)"},
        {"lycee.HPhotos", 2, "- %d éléments inconnus (fichier %s)"},
        {"sansextension", 0, "- %d éléments inconnus (fichier %s)"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TFrameMessageStatsHebergement::LibelleLigne(QString::fromUtf8(c.fichier), c.mode), QString::fromUtf8(c.attendu))
            << c.fichier << " " << int(c.mode);
    // Four lines go in and two come out, in their original order: 0 and -1 are both dropped, while
    // an unknown extension with a count of 1 is kept. The \r\n stands between lines only, with
    // none after the last.
    const QList<TypeLigneMessage> lignes{{QStringLiteral("l.HCourriers"), 0}, {QStringLiteral("l.HDocJoints"), 2},
                                         {QStringLiteral("l.inconnu"), 1}, {QStringLiteral("l.HPhotos"), -1}};
    EXPECT_EQ(TFrameMessageStatsHebergement::MessageStatistiques(lignes, 0),
              QStringLiteral("- 2 documents joints générés (fichier l.HDocJoints)\r\n- 1 éléments inconnus (fichier l.inconnu)"));
    QList<TypeLigneMessage> vides;
    for (const char* e : {".HPhotos", ".HCourriers", ".HDocJoints", ".HDocJointEtablissement", ".HDocJointEleve"})
        vides << TypeLigneMessage{QStringLiteral("l") + QLatin1String(e), 0};
    // QString compares a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(TFrameMessageStatsHebergement::MessageStatistiques(vides, 0), QString());
}
