#pragma once
// The process's command line: switches written "-name" or "/name" in their exact case, the
// value of a switch is the next parameter, and "--" ends the options. Also the launch of a
// local copy of an executable that sits on a network drive.
#include "core/ClasseFinalisable.h"
#include <QString>
#include <QStringList>

class TLigneDeCommande : public TClasseNonInstanciable
{
    VW_CLASS(TLigneDeCommande, TClasseNonInstanciable)
public:
    // Parameters before the first "--" (position 0, the executable, not counted).
    static int32_t ParamCount();
    // Empty past ParamCount.
    static QString ParamStr(int32_t AIndex);
    static bool IemeParametreEst(int32_t AIndex, const QString& aCommutateur);
    static bool ParametrePresent(const QString& aCommutateur);
    // The parameter after the first occurrence; aValeur untouched when the switch is absent.
    static bool ValeurParam(const QString& aCommutateur, QString& aValeur);

    // Every parameter of the process, "--" and what follows included; the kernel's list unless
    // the entry point or a test gave another.
    static QStringList Parametres();
    static void DefinirParametres(const QStringList& AParametres);
};

class TLancementADistance : public TObject
{
    VW_CLASS(TLancementADistance, TObject)
public:
    TLancementADistance();

    bool    FEstInitialementLanceSurDisqueDistant = false;
    QString FExeOriginalDistant;
};

class TSingletonLancementADistance : public TClasseFinalisable
{
    VW_CLASSE_FINALISABLE(TSingletonLancementADistance)
public:
    static TLancementADistance* GetLancementADistance();
    static bool EstInitialementLanceSurDisqueDistant();
    static QString ExeOriginalDistant();
    // The original executable and the arguments, without "CopieLocale", "ExeOriginal" and
    // "Contexte" (the last two with their values), each argument quoted for a POSIX shell
    // where it needs it, each followed by a blank.
    static QString LigneDeCommandeOriginale();
    static void Finaliser();
};

// An argument as a POSIX shell reads back the same text: unchanged when it holds nothing
// special, else in single quotes.
QString CiterArgument(const QString& AArgument);
