#pragma once
// The check of a password typed by an administrator, with the rules it breaks shown in a box;
// the rules themselves are TUtilitaireMotDePasse's.
#include "sessions/types/SecuriteMotDePasse.h"

#include <QString>
#include <QStringList>

// The text the users list shows in place of a password left as it was.
inline constexpr char16_t MotDePasseMasque[] = u"\u25CC\u25CC\u25CC\u25CC\u25CC";

class TUtilitaireMotDePasseFrame
{
public:
    // The rules broken by APassword, one line each ("contenir au moins 8 caractères", ...); empty
    // when it is accepted.
    static QStringList ReglesNonRespectees(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                           const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                           bool AInterdireMDPIdentique, bool AMotDePasseIdentique);
    // True when accepted. The placeholder answers False and shows nothing; a refusal shows the
    // broken rules captioned "Modification impossible".
    static bool VerifContraintesMessageVW(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                          const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                          bool AInterdireMDPIdentique, bool AMotDePasseIdentique);
};
