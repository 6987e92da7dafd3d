#pragma once
// The password and account-security policy of every user of the administered servers, one
// group of parameters of the user base: minimum length, mandatory character classes, maximum
// age and what happens when it is reached, PIN codes by text message, the double-authentication
// modes users may choose, and whether a user may reset his PIN code. Persisted under the tag
// "PSM" of the user base's "PARAMBASE" item, every older layout read.
#include "database/base/NetParametresBase.h"
#include "database/base/ParametresBase.h"
#include "sessions/types/SecuriteMotDePasse.h"

#define VW_SERVICE_IParametresSaisieMotsDePasse_Lecture(METHODE)                                           \
    METHODE(int32_t, GetTailleMinMotDePasse)                                                              \
    METHODE(TypeOptionsGenerationMotDePasse, GetOptionsGenerationMotDePasse)                              \
    METHODE(int32_t, GetDureeMaximumMotDePasse)                                                           \
    METHODE(TypePolitiqueChangementMotDePassePerime, GetPolitiqueChangementMotDePassePerime)              \
    METHODE(bool, GetActiverEnvoiCodePINParSMS)                                                           \
    METHODE(TypeModesGestionDoubleAuthentification, GetModesDoubleAuthentification)                      \
    METHODE(bool, GetAutoriserReInitialisationCodePIN)
VW_SERVICE_INVOCABLE(IParametresSaisieMotsDePasse, "{7A71F081-B671-494F-BE99-E793593E207A}",
                     VW_SERVICE_IParametresSaisieMotsDePasse_Lecture)

// The read access's methods first, in the same slots, then the setters.
#define VW_SERVICE_IParametresSaisieMotsDePasseRW(METHODE)                                                 \
    VW_SERVICE_IParametresSaisieMotsDePasse_Lecture(METHODE)                                              \
    METHODE(void, SetTailleMinMotDePasse, (int32_t, ATailleMinMotDePasse))                                \
    METHODE(void, SetOptionsGenerationMotDePasse, (TypeOptionsGenerationMotDePasse, AOptionsGenerationMotDePasse)) \
    METHODE(void, SetDureeMaximumMotDePasse, (int32_t, ADureeMaximumMotDePasse))                          \
    METHODE(void, SetPolitiqueChangementMotDePassePerime,                                                 \
            (TypePolitiqueChangementMotDePassePerime, APolitiqueChangementMotDePassePerime))              \
    METHODE(void, SetActiverEnvoiCodePINParSMS, (bool, AActiverEnvoiCodePINParSMS))                       \
    METHODE(void, SetModesDoubleAuthentification, (TypeModesGestionDoubleAuthentification, AModesDoubleAuthentification)) \
    METHODE(void, SetAutoriserReInitialisationCodePIN, (bool, AAutoriserReInitialisationCodePIN))
VW_SERVICE_INVOCABLE(IParametresSaisieMotsDePasseRW, "{25086B3B-3738-4BEA-B388-29AC01D0BC83}",
                     VW_SERVICE_IParametresSaisieMotsDePasseRW)

// The settings' numbers, those of AppliquerParametre and of the recorded modifications.
namespace NumerosParametresSaisieMotsDePasse {
constexpr int32_t TailleMinMotDePasse = 1;
constexpr int32_t OptionsGenerationMotDePasse = 2;
constexpr int32_t DureeMaximumMotDePasse = 3;
constexpr int32_t PolitiqueChangementMotDePassePerime = 4;
constexpr int32_t ActiverEnvoiCodePINParSMS = 5;
constexpr int32_t ModesDoubleAuthentification = 6;
constexpr int32_t AutoriserReInitialisationCodePIN = 7;
} // namespace NumerosParametresSaisieMotsDePasse

class TParametresSaisieMotsDePasse_
    : public TAvecInterfaces<TParametresBase, IParametresSaisieMotsDePasse, IParametresSaisieMotsDePasseRW>
{
    VW_CLASS(TParametresSaisieMotsDePasse_, TParametresBase)
public:
    static constexpr int32_t TailleMinParDefaut = 10;
    static constexpr int32_t DureeMaximumParDefaut = 330;   // days
    static const TypeOptionsGenerationMotDePasse OptionsParDefaut;
    static const TypeModesGestionDoubleAuthentification ModesParDefaut;

    TParametresSaisieMotsDePasse_() { InitialiserValeursParDefaut(); }

    // The defaults stored directly: nothing recorded.
    void InitialiserValeursParDefaut();

    // Seven fields: Int32, Cardinal (bits), Int32, Int32 (ordinal), Boolean, Cardinal (bits), Boolean.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Stores what it reads; an ordinal that names no policy is a read error.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Numbers 1 to 7 read their value under the setting's key name; any other is ignored.
    void AppliquerParametre(int32_t ANumero, const TDictionnaireParametres& AParametres) override;

    int32_t GetTailleMinMotDePasse() override { return FTailleMinMotDePasse; }
    TypeOptionsGenerationMotDePasse GetOptionsGenerationMotDePasse() override { return FOptionsGenerationMotDePasse; }
    int32_t GetDureeMaximumMotDePasse() override { return FDureeMaximumMotDePasse; }
    TypePolitiqueChangementMotDePassePerime GetPolitiqueChangementMotDePassePerime() override
    {
        return FPolitiqueChangementMotDePassePerime;
    }
    bool GetActiverEnvoiCodePINParSMS() override { return FActiverEnvoiCodePINParSMS; }
    TypeModesGestionDoubleAuthentification GetModesDoubleAuthentification() override { return FModesDoubleAuthentification; }
    bool GetAutoriserReInitialisationCodePIN() override { return FAutoriserReInitialisationCodePIN; }

    void SetTailleMinMotDePasse(int32_t ATailleMinMotDePasse) override;
    void SetOptionsGenerationMotDePasse(TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse) override;
    void SetDureeMaximumMotDePasse(int32_t ADureeMaximumMotDePasse) override;
    void SetPolitiqueChangementMotDePassePerime(TypePolitiqueChangementMotDePassePerime APolitiqueChangementMotDePassePerime) override;
    void SetActiverEnvoiCodePINParSMS(bool AActiverEnvoiCodePINParSMS) override;
    void SetModesDoubleAuthentification(TypeModesGestionDoubleAuthentification AModesDoubleAuthentification) override;
    void SetAutoriserReInitialisationCodePIN(bool AAutoriserReInitialisationCodePIN) override;

private:
    int32_t FTailleMinMotDePasse = 0;
    TypeOptionsGenerationMotDePasse FOptionsGenerationMotDePasse;
    int32_t FDureeMaximumMotDePasse = 0;
    TypePolitiqueChangementMotDePassePerime FPolitiqueChangementMotDePassePerime{};
    bool FActiverEnvoiCodePINParSMS = false;
    TypeModesGestionDoubleAuthentification FModesDoubleAuthentification;
    bool FAutoriserReInitialisationCodePIN = false;
};

class TParametresSaisieMotsDePasse : public TParametresSaisieMotsDePasse_
{
    VW_CLASS(TParametresSaisieMotsDePasse, TParametresSaisieMotsDePasse_)
public:
    using inherited::inherited;
};

class TNetParametresSaisieMotsDePasse : public TNetParametresBase
{
    VW_CLASS(TNetParametresSaisieMotsDePasse, TNetParametresBase)
public:
    static const QString NomParametres;   // "PSM"

    TNetParametresSaisieMotsDePasse(TNetBase* ANetBase, TParametresSaisieMotsDePasse_* AParametres)
        : inherited(ANetBase, NomParametres, AParametres), FGroupe(AParametres) {}

    // The tag, then the current form.
    void Serialiser(IFormatter* AFormateur) override;
    // The tag, then the layout of the base version of the file being read (the current form
    // without a base).
    void Deserialiser(IFormatter* AFormateur) override;

    // The data after the tag as a file of those versions holds it; each value goes through its
    // setter, then a minimum length below 8 becomes 8, and a writer below 5.0.2 adds the letter,
    // digit and mixed-case options.
    static void LireDonnees(IFormatter* AFormateur, TParametresSaisieMotsDePasse_* AGroupe,
                            const TypeVersion& AVersionBase, const TypeVersion& AVersionEcrivain);

private:
    TParametresSaisieMotsDePasse_* FGroupe;   // not owned
};

// The user base's "PARAMBASE" item.
class TNetDonneeParametresBaseUTI : public TNetDonneeParametresBase
{
    VW_CLASS(TNetDonneeParametresBaseUTI, TNetDonneeParametresBase)
public:
    explicit TNetDonneeParametresBaseUTI(TNetBase* ANetBase);
};
