/*
 * Moves an import's options between the object and the properties node that stores them.
 * LireOptions sets them one by one from the node and puts a default wherever a key can't be used,
 * so a second reading keeps nothing these keys held from the first. EcrireOptions puts the keys
 * back in the form LireOptions expects, with enumerations and the separator as integers.
 */
#include "baseutilisateurs/import/OptionsFormatImportMD.h"
#include "baseutilisateurs/import/ViewImportExport.h"

namespace {

// The range is tested on the integer, before the cast, so a number outside the enumeration never
// becomes an E. TypeModeCreationImport has three values, so a stored 3 is above Max, which is 2,
// and gives ADefaut.
template <typename E>
E LireEnumere(const TProprietes& ANoeud, const QString& ACle, E ADefaut)
{
    const int32_t v = LireEntierOption(ANoeud, ACle, int32_t(ADefaut));
    return v >= TraitsEnum<E>::Min && v <= TraitsEnum<E>::Max ? static_cast<E>(v) : ADefaut;
}

} // namespace

// These values match the defaults LireOptions uses for missing keys. Change both together, or a
// new object would differ from one read from an empty node.
TOptionsFormatImportMD::TOptionsFormatImportMD(uint32_t ADureeSequenceEnMinute) : inherited(ADureeSequenceEnMinute)
{
    SetTypeFormat(TypeFormatImportExport::ieFormatString);
    SetOptionListe(TypeFormatExportListe::tfelValeurUnique);
    SetSeparateurListe(u',');
    SetFermerApresAction(false);
}

void TOptionsFormatImportMD::LireOptions(const TProprietes& ANoeud)
{
    SetTypeFormat(LireEnumere(ANoeud, QStringLiteral("FORMATCIBLE"), TypeFormatImportExport::ieFormatString));
    TypeFormatDuree duree = LireEnumere(ANoeud, QStringLiteral("FORMATDUREE"), TypeFormatDuree::FD_EnHeureStandard);
    // the older Boolean wins when a format still holds it
    if (ANoeud.ProprieteExiste(QStringLiteral("DUREEENDECIMAL")))
        duree = LireBooleenOption(ANoeud, QStringLiteral("DUREEENDECIMAL"), false) ? TypeFormatDuree::FD_EnCentiemeHeure
                                                                                   : TypeFormatDuree::FD_EnHeureStandard;
    SetFormatDuree(duree);
    SetOptionListe(LireEnumere(ANoeud, QStringLiteral("MODEDEPLOIEMENTLISTE"), TypeFormatExportListe::tfelValeurUnique));
    const int32_t separateur = LireEntierOption(ANoeud, QStringLiteral("SEPARATEURLISTE"), 44);
    // The number must be one nonzero UTF-16 unit: 59 gives ';', while 0, -1 or 70000 gives the
    // comma, whose code is the default 44.
    SetSeparateurListe(separateur > 0 && separateur <= 0xFFFF ? QChar(char16_t(separateur)) : QChar(u','));
    FModeCreationImport = LireEnumere(ANoeud, QStringLiteral("MODECREATIONIMPORT"), TypeModeCreationImport::mciAjout);
    SetFermerApresAction(LireBooleenOption(ANoeud, QStringLiteral("FERMERAPRESACTION"), false));
    FDetruireAffectationEtudiant = LireBooleenOption(ANoeud, QStringLiteral("DETRUIREAFFECTATIONETUDIANT"), false);
    FAccepteDoublon = LireBooleenOption(ANoeud, QStringLiteral("ACCEPTEDOUBLON"), true);
    FPremiereLigneSpeciale = LireBooleenOption(ANoeud, QStringLiteral("PREMIERELIGNESPECIALE"), false);
    FGarderTDOptionSiPromoInchangee = LireBooleenOption(ANoeud, QStringLiteral("GARDERTDOPTIONSIPROMOINCHANGEE"), true);
}

// DUREEENDECIMAL is neither written nor removed: a node that already had it keeps it, and it
// decides the duration again at the next reading.
void TOptionsFormatImportMD::EcrireOptions(TProprietes& ANoeud) const
{
    ANoeud.Affecter(QStringLiteral("FORMATCIBLE"), int32_t(TypeFormat()));
    ANoeud.Affecter(QStringLiteral("FORMATDUREE"), int32_t(FormatDuree()));
    ANoeud.Affecter(QStringLiteral("MODEDEPLOIEMENTLISTE"), int32_t(OptionListe()));
    ANoeud.Affecter(QStringLiteral("SEPARATEURLISTE"), int32_t(SeparateurListe().unicode()));
    ANoeud.Affecter(QStringLiteral("MODECREATIONIMPORT"), int32_t(FModeCreationImport));
    ANoeud.Affecter(QStringLiteral("FERMERAPRESACTION"), FermerApresAction());
    ANoeud.Affecter(QStringLiteral("DETRUIREAFFECTATIONETUDIANT"), FDetruireAffectationEtudiant);
    ANoeud.Affecter(QStringLiteral("ACCEPTEDOUBLON"), FAccepteDoublon);
    ANoeud.Affecter(QStringLiteral("PREMIERELIGNESPECIALE"), FPremiereLigneSpeciale);
    ANoeud.Affecter(QStringLiteral("GARDERTDOPTIONSIPROMOINCHANGEE"), FGarderTDOptionSiPromoInchangee);
}
