#pragma once
// The check of a password typed by an administrator against the user base's rules, with each
// rule marked in a rules viewer (or in a box when the check fails); the rules themselves are
// TUtilitaireMotDePasse's.
#include "console/users/ViewerContraintesMDP.h"
#include "core/ObjetInterfacable.h"
#include "sessions/types/SecuriteMotDePasse.h"

#include <QString>
#include <QStringList>

class QWidget;
struct IInformationApplication;

// The text the users list shows in place of a password left as it was.
inline constexpr char16_t MotDePasseMasque[] = u"\u25CC\u25CC\u25CC\u25CC\u25CC";

// What a check found wrong with a password.
struct TypeErreursMotDePasse
{
    TypeClassesCaracteres Manquants;
    bool TropCourt = false;
    bool Repetitions = false;   // no rule line: never shown
    bool Chaines = false;
    bool Identique = false;
};

class TUtilitaireMotDePasseFrame : public TUtilitaireMotDePasse
{
public:
    // TUtilitaireMotDePasse::VerifContrainte with the same values, its findings in AErreurs.
    static bool Verifier(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions, const QString& AMotDePasse,
                         const QStringList& AChainesInterdites, bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                         TypeErreursMotDePasse& AErreurs);
    // The lines a check lists: the length when a minimum is set, one per asked option, the
    // forbidden strings' when some are given, the current password's when identity is banned;
    // each satisfied unless AErreurs found it broken (nil: none satisfied, no check yet).
    static TypeLignesContraintesMDP LignesMarquees(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                                   bool AAvecChainesInterdites, bool AInterdireMDPIdentique,
                                                   const TypeErreursMotDePasse* AErreurs);
    // A viewer in AParent listing those lines without marks, its text laid out ALargeur wide (0:
    // its own width); hidden while it lists none.
    static TViewerContraintesMDP* CreateViewerInitialiseSansCoches(QWidget* AParent, int32_t ATailleMin,
                                                                   const TypeOptionsGenerationMotDePasse& AOptions,
                                                                   bool AAvecChainesInterdites, bool AInterdireMDPIdentique,
                                                                   int32_t ALargeur = 0);
    // The check, then AViewer lists the lines with their marks (also given in ALignes when not
    // nil); the check's answer.
    static bool VerifContraintesUpdateFrame(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                            const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                            bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                                            TViewerContraintesMDP* AViewer, TypeLignesContraintesMDP* ALignes = nullptr);
    // Lists ALignes in AViewer, marked, and shows it only when there is a line.
    static void AfficherLignes(TViewerContraintesMDP* AViewer, int32_t ATailleMin, const TypeLignesContraintesMDP& ALignes,
                               bool AAvecCoches);
    // AInformation, else the process's; nil when neither is known.
    static RefPtr<IInformationApplication> InformationOuProcessus(IInformationApplication* AInformation);
    // The rules broken by AMotDePasse, one text each ("contenir au moins 8 caractères", ...);
    // empty when it is accepted.
    static QStringList ReglesNonRespectees(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                           const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                           bool AInterdireMDPIdentique, bool AMotDePasseIdentique);
    // True when accepted. The placeholder answers False and shows nothing; a refusal shows the
    // marked rules in a box captioned "Modification impossible" (the viewer's accessible
    // description names the broken ones).
    static bool VerifContraintesMessageVW(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                          const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                          bool AInterdireMDPIdentique, bool AMotDePasseIdentique);
};
