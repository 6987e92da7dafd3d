user_pref("network.proxy.http_port", 80);
user_pref("network.proxy.http", "x");
