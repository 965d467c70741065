# Notes of the sheet twice on A4.
