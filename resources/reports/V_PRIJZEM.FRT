# Notes of the e-mail copy of the service sheet.
