user_pref("network.proxy.autoconfig_url", "http://wpad.lycee.fr/wpad.dat");
user_pref("network.proxy.http", "proxy.lycee.fr");
user_pref("network.proxy.http_port", 3128);
user_pref("network.proxy.no_proxies_on", "localhost, 127.0.0.1,,intranet");
user_pref("network.proxy.ssl", "ssl.lycee.fr");
user_pref("network.proxy.ssl_port", 8443);
