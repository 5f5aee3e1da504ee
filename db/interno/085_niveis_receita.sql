/* THE DEMO'S OWN: the names of the revenue classification's levels, which the demo's
   RECEITA_NIVEL returns as NOME1 .. NOME7. The module never reads this table: it takes
   the names from RECEITA_NIVEL. */

/* Revenue classification levels by their code written in full ('1000.00.00' category,
   '1100.00.00' origin, '1110.00.00' species, '1112.00.00' heading). */
CREATE TABLE TABRECEITA (
  CODIGO  VARCHAR(25) NOT NULL,
  NOME    VARCHAR(120),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODIGO)
);
