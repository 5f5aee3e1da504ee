/* Domains of the suite database.
   V50 and C4 are used by columns that the module itself adds to FRESPA when an older
   database lacks them ("ALTER TABLE FRESPA ADD FUNDLEGAL V50 COLLATE WIN_PTBR",
   "... ADD FONCODIGO_TCE C4"), so every exercise database must declare them. */

CREATE DOMAIN V50 AS VARCHAR(50) CHARACTER SET WIN1252;
CREATE DOMAIN C4 AS VARCHAR(4) CHARACTER SET WIN1252;

/* Money is always NUMERIC(15,2): exact, never a binary float. */
CREATE DOMAIN DINHEIRO AS NUMERIC(15,2) DEFAULT 0;

/* Yes/no settings: 'S' or 'N' (some older flags use 'T'/'F'). */
CREATE DOMAIN SIMNAO AS VARCHAR(1) CHARACTER SET WIN1252;
