#include "console/users/UtilitaireMotDePasseFrame.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SUMFRegleTaille, "contenir au moins %d caractères");
VW_RESOURCESTRING(SUMFRegleChiffre, "contenir au moins un caractère numérique");
VW_RESOURCESTRING(SUMFRegleLettre, "contenir au moins une lettre");
VW_RESOURCESTRING(SUMFRegleSpecial, "contenir au moins un caractère spécial \r\n(ni lettre, ni chiffre)");
VW_RESOURCESTRING(SUMFRegleMajMin, "mélanger des minuscules et des majuscules");
VW_RESOURCESTRING(SUMFRegleLogin, "être différent du nom et de l'identifiant");
VW_RESOURCESTRING(SUMFRegleNouveauMDP, "être différent du mot de passe actuel");
VW_RESOURCESTRING(SUMFLeMotDePasseDoit, "Le mot de passe doit :");
VW_RESOURCESTRING(SUMFModificationImpossibleMdp, "Modification impossible");

QStringList TUtilitaireMotDePasseFrame::ReglesNonRespectees(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                                            const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                                            bool AInterdireMDPIdentique, bool AMotDePasseIdentique)
{
    TypeClassesCaracteres manquants;
    bool tropCourt = false, repetitions = false, chaines = false;
    QStringList r;
    if (TUtilitaireMotDePasse::VerifContrainte(ATailleMin, AOptions, AMotDePasse, AChainesInterdites, AInterdireMDPIdentique,
                                               AMotDePasseIdentique, manquants, tropCourt, repetitions, chaines))
        return r;
    using C = TypeClasseCaracteres;
    if (tropCourt) r << Format(LoadResString(SUMFRegleTaille), {ATailleMin});
    if (manquants.Contient(C::ccChiffres)) r << LoadResString(SUMFRegleChiffre);
    if (manquants.Contient(C::ccLettres)) r << LoadResString(SUMFRegleLettre);
    if (manquants.Contient(C::ccSpeciaux)) r << LoadResString(SUMFRegleSpecial);
    if (manquants.Contient(C::ccMinuscules) || manquants.Contient(C::ccMajuscules)) r << LoadResString(SUMFRegleMajMin);
    if (chaines) r << LoadResString(SUMFRegleLogin);
    if (AInterdireMDPIdentique && AMotDePasseIdentique) r << LoadResString(SUMFRegleNouveauMDP);
    // refused for a reason none of the lines names: still a refusal
    if (r.isEmpty()) r << Format(LoadResString(SUMFRegleTaille), {ATailleMin});
    return r;
}

bool TUtilitaireMotDePasseFrame::VerifContraintesMessageVW(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                                           const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                                           bool AInterdireMDPIdentique, bool AMotDePasseIdentique)
{
    if (AMotDePasse == QStringView(MotDePasseMasque)) return false;
    const QStringList regles =
        ReglesNonRespectees(ATailleMin, AOptions, AMotDePasse, AChainesInterdites, AInterdireMDPIdentique, AMotDePasseIdentique);
    if (regles.isEmpty()) return true;
    QString texte = LoadResString(SUMFLeMotDePasseDoit);
    for (const QString& l : regles) texte += QStringLiteral("\r\n - ") + l;
    MessageInformation(texte, LoadResString(SUMFModificationImpossibleMdp));
    return false;
}
