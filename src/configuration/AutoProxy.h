#pragma once
// Proxy discovery: the automatic-configuration script (fetched, then evaluated in a sandboxed
// script engine), WPAD by DNS, and the proxy settings of the user's browsers and desktop.
// The script is code from the network (and, by WPAD, from whoever answers the name): it runs
// with the standard helpers only, within a size, time and memory bound.
#include "configuration/ConfigClientsHttp.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// The largest script taken, and the time one call of FindProxyForURL may take.
constexpr int64_t TailleMaxScriptAutoProxy = 1024 * 1024;
constexpr int32_t DelaiMaxAppelAutoProxyMs = 2000;

// A script's answer, read strictly: "PROXY host:port" items, in order, up to the first
// "DIRECT"; other items are ignored. False when no item is usable. AProxies empty: direct.
bool TryAnalyserReponseAutoProxy(const QString& AReponse, QStringList& AProxies);

// Evaluates FindProxyForURL(AUrl, host of AUrl) in a fresh engine. False with AErreur (French)
// when the script does not load, fails, runs too long or too big, or gives nothing usable.
bool TryEvaluerScriptAutoProxy(const QByteArray& AScript, const QString& AUrl, QString& AReponse, QString& AErreur);

// The script of AUrlConfig (http or https only, no proxy), kept a few minutes per address.
// False with AErreur on a failed fetch, a status other than 200 or a script over the limit.
bool TryGetScriptAutoProxy(const QString& AUrlConfig, QByteArray& AScript, QString& AErreur);

// Answers kept per script address and URL for a few minutes: requests in the automatic modes
// neither fetch nor evaluate the script each time.
bool TryGetReponseAutoProxyEnCache(const QString& AUrlConfig, const QString& AUrl, QStringList& AProxies);
void MettreReponseAutoProxyEnCache(const QString& AUrlConfig, const QString& AUrl, const QStringList& AProxies);
void ViderCachesAutoProxy();

// "wpad" names asked for a DNS domain: the domain and its parents down to its last two labels
// (never under a top-level domain alone).
QStringList NomsWpadDeDomaine(const QString& ADomaine);
// The script address found by WPAD: ACible 2 (DNS) asks the names of the machine's domain
// (or ADomaine when given); 1 (DHCP) has no source here and finds nothing.
QString TrouverUrlWpad(uint32_t ACible, const QString& ADomaine = {});

// The Firefox preferences text's proxy settings added to AConfig's known lists.
void LireParamProxyFirefox(const QString& ATexte, TypeConfigClientsHttp& AConfig);
// The desktop's proxy (gsettings org.gnome.system.proxy) and the proxy environment variables.
void LireParamProxyBureau(TypeConfigClientsHttp& AConfig);
// Every Firefox profile's prefs.js under AHome/.mozilla/firefox (the user's home when empty).
void LireParamProxyProfilsFirefox(TypeConfigClientsHttp& AConfig, const QString& AHome = {});
