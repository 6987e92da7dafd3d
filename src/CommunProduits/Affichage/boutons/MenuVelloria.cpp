/*
 * Fills a menu with a list of actions and three checkable environment choices, if a machine
 * registry value allows it. Configurer is the entry point: it asks EstVisible, puts each entry at
 * the head of the menu, and connects a refresh to the menu's opening. Because entries go in at the
 * front, the code runs in the reverse of the order read on screen. The registry location is held
 * in two globals that DefinirValeurRegistre replaces, so it has to be called before Configurer to
 * count.
 */
#include "CommunProduits/Affichage/boutons/MenuVelloria.h"
#include "core/ResourceString.h"
#include "core/system/Registre.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include <QMenu>

VW_RESOURCESTRING(SEnvironnementProduction, "Environnement Production");
VW_RESOURCESTRING(SEnvironnementPreProduction, "Environnement PréProduction");
VW_RESOURCESTRING(SEnvironnementDeveloppement, "Environnement Développement");

namespace {

QString GCleRegistre = QStringLiteral("SOFTWARE\\Velloria\\Console");
QString GNomValeurRegistre = QStringLiteral("MenuVelloria");

// Only 0 to 2 index the table; a higher number gives an empty label instead of reading past its
// end.
QString LibelleEnvironnement(uint8_t AEnvironnement)
{
    static const TResourceString* const libelles[] = {&SEnvironnementProduction, &SEnvironnementPreProduction,
                                                      &SEnvironnementDeveloppement};
    return AEnvironnement < 3 ? LoadResString(*libelles[AEnvironnement]) : QString();
}

} // namespace

TActionMenuVelloria::TActionMenuVelloria(const QString& ACaption, QObject* AOwner) : TAction(AOwner)
{
    setText(ACaption);
}

// AInformationApplication must not be null: Update and Execute use it without a test, and
// Configurer creates these actions only after checking it.
TActionMenuVelloriaEnvironnement::TActionMenuVelloriaEnvironnement(uint8_t AEnvironnement,
                                                                   IInformationApplication* AInformationApplication,
                                                                   QObject* AOwner)
    : TActionMenuVelloria(LibelleEnvironnement(AEnvironnement), AOwner), FEnvironnement(AEnvironnement),
      FInformationApplication(AInformationApplication)
{
    setCheckable(true);
}

bool TActionMenuVelloriaEnvironnement::Update()
{
    setChecked(FInformationApplication->GetEnvironnementDeploiement() == FEnvironnement);
    return true;
}

// Only stores the choice. The ticks are worked out again by Update from the stored environment, so
// the three actions keep no selection among themselves.
bool TActionMenuVelloriaEnvironnement::Execute()
{
    FInformationApplication->SetEnvironnementDeploiement(FEnvironnement);
    return true;
}

// The item becomes the action's parent in place of its former owner, tying the action's life to
// the item's. A null action is accepted.
TMenuItemVelloria::TMenuItemVelloria(TActionMenuVelloria* AAction, QObject* AOwner) : TItemMenuAction(AAction, AOwner)
{
    if (AAction) AAction->setParent(this);
}

TMenuItemVelloria::~TMenuItemVelloria()
{
    // detached first, so that its destruction does not reach this half-destroyed item
    QAction* action = Action();
    SetAction(nullptr);
    delete action;
}

void TMenuVelloria::DefinirValeurRegistre(const QString& ACle, const QString& ANomValeur)
{
    GCleRegistre = ACle;
    GNomValeurRegistre = ANomValeur;
}

QString TMenuVelloria::CleRegistre()
{
    return GCleRegistre;
}

QString TMenuVelloria::NomValeurRegistre()
{
    return GNomValeurRegistre;
}

// The registry is read at each call, with no cached answer. A missing value, a type other than
// REG_SZ or a text other than "1" hides the menu, so a numeric value of 1 does too.
bool TMenuVelloria::EstVisible()
{
    if (!GOptionsCommunProduits.VerifRegistreMenuVelloria) return true;
    // read only: the key is never created here
    const KeyValueStore magasin = MagasinRegistreMachine();
    uint32_t type = 0;
    QByteArray donnees;
    if (magasin.QueryValue(GCleRegistre, GNomValeurRegistre, type, donnees) != 0 || type != WinErr::REG_SZ) return false;
    return TexteDeDonneesRegistre(donnees) == QLatin1String("1");
}

// Inserts before the first entry; on an empty menu the null position makes insertAction append.
void TMenuVelloria::AjouterSeparateur(QMenu* AMenuVelloria)
{
    auto* separateur = new QAction(AMenuVelloria);
    separateur->setSeparator(true);
    const QList<QAction*> items = AMenuVelloria->actions();
    AMenuVelloria->insertAction(items.isEmpty() ? nullptr : items.first(), separateur);
}

void TMenuVelloria::AjouterMenuAction(QMenu* AMenuVelloria, TActionMenuVelloria* AAction)
{
    auto* item = new TMenuItemVelloria(AAction, AMenuVelloria);
    const QList<QAction*> items = AMenuVelloria->actions();
    AMenuVelloria->insertAction(items.isEmpty() ? nullptr : items.first(), item);
}

// With existing entries X and actions A and B, the menu ends up as Développement, PréProduction,
// Production, separator, A, B, separator, X. A false result leaves the menu untouched. Each call
// adds a new set and a new connection, so call it once per menu.
bool TMenuVelloria::Configurer(QMenu* AMenuVelloria, IInformationApplication* AInformationApplication,
                               const QList<TActionMenuVelloria*>& AActions)
{
    if (!EstVisible()) return false;
    if (!AMenuVelloria->actions().isEmpty()) AjouterSeparateur(AMenuVelloria);
    // Walked backwards because each insertion goes to the front; the actions then read in the
    // order of AActions.
    for (qsizetype i = AActions.size() - 1; i >= 0; --i) AjouterMenuAction(AMenuVelloria, AActions.at(i));
    if (!AActions.isEmpty()) AjouterSeparateur(AMenuVelloria);
    if (AInformationApplication && AInformationApplication->EnvironnementDeploiementConnu())
        for (uint8_t e = 0; e < 3; ++e)
            AjouterMenuAction(AMenuVelloria, new TActionMenuVelloriaEnvironnement(e, AInformationApplication, AMenuVelloria));
    // the ticks follow the environment each time the menu opens
    QObject::connect(AMenuVelloria, &QMenu::aboutToShow, AMenuVelloria, [AMenuVelloria] {
        // The cast skips separators and entries that did not come from here. The menu is also the
        // connection's context, so the captured pointer is not used after the menu is gone.
        for (QAction* a : AMenuVelloria->actions())
            if (auto* item = dynamic_cast<TMenuItemVelloria*>(a)) item->InitiateAction();
    });
    return true;
}
