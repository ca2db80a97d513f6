;!DISPLAY OFF
DATABASE:HYD-TEMP
*
DROP TABLE PROSALDO
*
CREATE TABLE PROSALDO
{:HYD:!-PROSALDO.DB}
*
CREATE INDEX OBDOBI ON :HYD:PROSALDO (OBDOBI)
*
Insert InTo PROSALDO
Select * from :HYD:PROSALDO A
;;;***;;;
Where (DatumPosledniMan Is     Null)
And   (Obdobi           Is not Null)
*
CREATE INDEX IX_OBDOBI_TEMP ON PROSALDO (OBDOBI,VYSTAVENI,DAVKA,FAKTURA)
*
CREATE INDEX FAKTURA ON PROSALDO (FAKTURA)
*
DROP TABLE PROSALDOU
*
CREATE TABLE PROSALDOU
{:HYD:!-PROSALDOU.DB}
*
;CREATE INDEX DOKLAD ON :HYD:PROSALDOU (OBDOBI)
;*
insert InTo PROSALDOU
select * from :HYD:PROSALDOU A
;where A.Doklad IN (Select Faktura FROM PROSALDO)
where  A.Obdobi >= (Select Min(Obdobi) FROM PROSALDO)
*
CREATE INDEX IXU_OBDOBI_TEMP ON PROSALDOU (DOKLAD,OBDOBI,TYP)
*
DROP TABLE ODECTY
*
CREATE TABLE ODECTY
{:HYD:!-ODECTY.DB}
*
CREATE INDEX CISLO_FAKTURY ON ODECTY (CISLO_FAKTURY)
*
CREATE INDEX IX_NAZEV ON ODECTY (DAVKA,OBDOBI_ODECTU,DATUM_FAKTURACE,CISLO_FAKTURY)
*
insert InTo ODECTY
select * from :HYD:ODECTY A
;where A.CISLO_FAKTURY IN (Select Faktura FROM PROSALDO)
where  A.Obdobi_odectu >= (Select Min(Obdobi) FROM PROSALDO)
*
DROP TABLE GHISTORY
*
CREATE TABLE GHISTORY
{:HYD:!-GHISTORY.DB}
*
insert InTo GHISTORY
select * from :HYD:GHISTORY A
where A.Obdobi >= (Select Min(Obdobi) FROM PROSALDO)
*
CREATE INDEX IX_NAZEV ON GHISTORY (Davka,Obdobi,den_fakturace)
*
Update Prosaldo P set
 ZALOHA1_ZAKLAD_KC = (select sum(Kc_D)         From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='ZA') And (Kc_D IS NOT NULL)),
 ZALOHA1_DPH_KC    = (select sum(Kc_D_DPH)     From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='ZA') And (Kc_D_DPH IS NOT NULL))
*
Update Prosaldo P set
; UcetDalVodne1    = (select MAx(Ucet_D)       From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VD')),
; UcetDalVodnePH1  = (select MAx(Ucet_D_DPH)   From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VD')),
; KcDAV1           = (select SUM(Kc_D)         From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VD') And (Kc_D IS NOT NULL)),
; KcDPHV1          = (select sum(Kc_D_DPH)     From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VD') And (Kc_D_DPH IS NOT NULL)),
  ProcPHVodne      = (select Max(Procento_DPH) From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VD')),
; UcetDalStocne1   = (select Max(Ucet_D)       From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VO')),
; UcetDalStocnePH1 = (select MAx(Ucet_D_DPH)   From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VO')),
  UcetHV           = (select Max(Ucet_D)       From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='HV')),
; KcDAS1           = (select sum(Kc_D)         From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VO') And (Kc_D IS NOT NULL)),
; KcDAPHS1         = (select sum(Kc_D_DPH)     From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VO') And (Kc_D_DPH IS NOT NULL)),
 ProcPHStocne      = (select Max(Procento_DPH) From PROSALDOU U Where (P.Faktura = U.Doklad) And (P.Obdobi = U.Obdobi) And (Typ='VO'))
*
DROP INDEX PROSALDO.IX_OBDOBI_TEMP
*
CREATE INDEX IX_DAVKA_TEMP ON PROSALDO (DAVKA,OBDOBI,VYSTAVENI,FAKTURA)
*
select
  a.Faktura          , a.Obec               , a.Odberatel          , a.Obdobi, a.Druh ,
  d.Statistika       , a.Vystaveni          , a.Splatnost
, Ucet_MD , Popis ,
;Dal_Vodne , Dal_Vodne_DPH , Dal_Stocne , Dal_Stocne_DPH , Dal_Pronajem_VDM,
; Dal_Pronajem_VDM_DPH , Dal_HV , Dal_Vodne_PAUSAL , Dal_Vodne_DPH_PAUSAL , Dal_Stocne_PAUSAL , Dal_Stocne_DPH_PAUSAL,

 Str_Vodne , Str_Vodne_DPH , Str_Stocne , Str_Stocne_DPH , Str_Pronajem , Str_Pronajem_DPH , Str_HV_Naklady,
 Str_HV_Vynosy , Str_Pom , Str_Pom_DPH , Str_Zalohy,
 a.KcMD             , a.UcetHV             , a.KcHV               , a.DatumPosledniMan,
 a.TRANSPORT,
;, a.CF_STATUS
c.den_zdan_pl,
d.Sazba_PS,
d.SAZBA_V,
d.SAZBA_S,
a.ProcPHVodne,
a.ProcPHStocne,

max(d.cyklus         ) cyklus      ,
sum(d.Fakt_jed_PS    ) Fakt_PS     ,
sum(d.Celkem_PS_Kc   ) Celkem_PS_kc,
sum(d.DPH_PS         ) DPH_PS      ,
sum(d.Fakt_m3_s      ) Fakt_m3_s   ,
sum(d.Fakt_m3_v      ) Fakt_m3_v   ,
sum(d.Celkem_V_Kc    ) Celkem_V_kc ,
sum(d.Celkem_S_Kc    ) Celkem_S_Kc ,
sum(d.Dph_V          ) Dph_V       ,
sum(d.Dph_S          ) Dph_S       ,
sum(d.CelkemDPH_VS_Kc) CelkemDPH_VS_KC,
sum(HaleroveVyrovnani) HV          ,
sum(HaleroveVyrovnani) HV          ,
sum(Zaloha_Kc        ) Záloha      ,
0                      Záloha_DPH
;(select sum(Kc_D)         From PROSALDOU U Where (A.Faktura = U.Doklad ) And (A.Obdobi = U.Obdobi) And (U.Typ='ZA'))  Záloha,
;(select sum(Kc_D_DPH)     From PROSALDOU U Where (A.Faktura = U.Doklad ) And (A.Obdobi = U.Obdobi) And (U.Typ='ZA'))  Záloha_DPH

From            PROSALDO A
Left Outer Join ODECTY   D On ((a.Davka          = d.Davka           )
                          and  (a.Obdobi         = d.Obdobi_odectu   )
                          and  (a.vystaveni      = d.datum_fakturace )
                          and  (a.faktura        = d.cislo_Faktury   ))
Left Outer Join GHISTORY C On ((a.davka          = c.davka           )
                          And  (a.Obdobi         = c.Obdobi          )
                          And  (a.vystaveni      = c.den_fakturace   ))
Left Outer Join ':HYD:STATISTIKA.DB' S On ((d.statistika = s.kod) And (s.Procento_DPH=9))
Left Outer Join ':HYD:STREDISK.DB'  St On ((a.obec       = st.obec          ))
;;;***;;;
Where (a.DatumPosledniMan is Null)
Group By
  a.Faktura          , a.Obec               , a.Odberatel          , a.Obdobi
, a.Druh
, d.Statistika       , a.Vystaveni          , a.Splatnost

, Ucet_MD , Popis , Dal_Vodne , Dal_Vodne_DPH , Dal_Stocne , Dal_Stocne_DPH , Dal_Pronajem_VDM
, Dal_Pronajem_VDM_DPH , Dal_HV , Dal_Vodne_PAUSAL , Dal_Vodne_DPH_PAUSAL , Dal_Stocne_PAUSAL , Dal_Stocne_DPH_PAUSAL

, Str_Vodne , Str_Vodne_DPH , Str_Stocne , Str_Stocne_DPH , Str_Pronajem , Str_Pronajem_DPH , Str_HV_Naklady , Str_HV_Vynosy , Str_Pom , Str_Pom_DPH , Str_Zalohy

, a.KcMD             , a.UcetHV             , a.KcHV               , a.DatumPosledniMan
, a.TRANSPORT
;, a.CF_STATUS
, c.den_zdan_pl
, Sazba_PS
, SAZBA_V, SAZBA_S
, ProcPHVodne
, ProcPHStocne



