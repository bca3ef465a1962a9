<?xml version="1.0" encoding="UTF-8"?>
<APPCOMS>
  <SUBAPP>
    <CODE>KWOKHD</CODE>
    <VERSION>3.0.000</VERSION>
  </SUBAPP>
</APPCOMS>
