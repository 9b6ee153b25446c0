DH19000800190003060001900042400019000540000190056030
VN190008000011Betrieb                 Anschrift des Milcherzeugers            deu
VN190008000021Tier                    Stammdaten einer Kuh                    deu
VN190008000031Probemelken             Ergebnis einer Milchleistungsprüfung    deu
VN190008000041Besamung                Besamung einer Kuh                      deu
ZN
DH19000900190006080001900042800019000540000190056030
VN19000900800010Betriebsnummer              Registriernummer des Betriebs           deu
VN19000900800011Name                                                                deu
VN19000900800012Postleitzahl                                                        deu
VN19000900800013Ort                                                                 deu
VN19000900900001Ohrmarke                    Lebensnummer des Tieres                 deu
VN19000900900002Geburtsdatum                                                        deu
VN19000900900003Name des Tieres                                                     deu
VN19000900900004Geschlecht                                                          deu
VN19000900900101Prüfdatum                                                           deu
VN19000900900102Milchmenge                  Gemelk des Prüftages in kg              deu
VN19000900900103Fett                        Fettgehalt in Prozent                   deu
VN19000900900104Eiweiß                      Eiweißgehalt in Prozent                 deu
VN19000900900201Besamungsdatum                                                      deu
VN19000900900202Besamungsbulle                                                      deu
VN19000900900203Bemerkung                                                           deu
ZN
DH19000300190006080001900100200019001102000190012010001900130800019001701000190018030
VN19000300900002N 080CCYYMMDDN   
VN19000300900004AN010        J001
VN19000300900101N 080CCYYMMDDN   
VN19000300900102N 051kg      N   
VN19000300900103N 042%       N   
VN19000300900104N 042%       N   
VN19000300900201N 080CCYYMMDDN   
ZN
DH19000400190003060001900060800019001902000190020030
VN190004000011008000101 MAN
VN190004000011008000112 OPT
VN190004000011008000123 OPT
VN190004000011008000134 OPT
VN190004000021009000011 MAN
VN190004000021009000022 OPT
VN190004000021009000033 OPT
VN190004000021009000044 OPT
VN190004000031009000011 MAN
VN190004000031009001012 MAN
VN190004000031009001023 OPT
VN190004000031009001034 OPT
VN190004000031009001045 OPT
VN190004000041009000011 MAN
VN190004000041009002012 OPT
VN190004000041009002023 OPT
VN190004000041009002034 OPT
ZN
DH19001100190018030001900210200019005603000190057200
VN1900110011 deumännlich            
VN1900110012 deuweiblich            
ZN
EN
